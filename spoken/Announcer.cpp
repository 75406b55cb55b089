// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spoken/Announcer.h"

#include <utility>

#include <QAccessible>
#include <QAccessibleWidget>

namespace Spoken {

namespace {

// Enough for the sentences of several turns, long after a slow reader has
// spoken them.
constexpr std::size_t keptNotices = 32;

// One sentence, nothing to see or click.
class Notice : public QWidget {
    Q_OBJECT

public:
    Notice(QWidget* announcer, QString sentence) : QWidget(announcer), sentence(std::move(sentence))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
    }
    const QString sentence;
};

class NoticeInterface : public QAccessibleWidget {
public:
    explicit NoticeInterface(Notice* notice) : QAccessibleWidget(notice, QAccessible::Notification) { }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<const Notice*>(object())->sentence
                                         : QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* noticeInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String(Notice::staticMetaObject.className()))
        return new NoticeInterface(static_cast<Notice*>(object));
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* window) : QWidget(window)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(noticeInterface);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("Announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    // Made after its window has shown, it would stay hidden, and its
    // notices with it.
    show();
}

void Announcer::say(const QString& sentence)
{
    if (sentence.isEmpty())
        return;
    // Showing it tells the reader.
    auto* notice = new Notice(this, sentence);
    notice->show();
    notices_.push_back(notice);
    if (notices_.size() > keptNotices) {
        delete notices_.front();
        notices_.pop_front();
    }
}

QStringList Announcer::recentSentences() const
{
    QStringList sentences;
    for (const QWidget* notice : notices_)
        sentences << static_cast<const Notice*>(notice)->sentence;
    return sentences;
}

} // namespace Spoken

#include "Announcer.moc"
