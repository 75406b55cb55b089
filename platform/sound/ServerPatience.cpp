// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/ServerPatience.h"

// Turns connection events into alarms on one clock: a connect deadline, a retry and an idle pause,
// whose expiry runs the owner's actions. Judging the server arms nothing and only compares times.
ServerPatience::ServerPatience(SoundClock& clock, Actions actions)
    : clock_(clock), deadline_(clock.alarm(std::move(actions.giveUp))),
      retry_(clock.alarm(std::move(actions.retry))), pause_(clock.alarm(std::move(actions.pause)))
{
}

void ServerPatience::connecting(int deadlineMs) { deadline_->start(deadlineMs); }

void ServerPatience::opened() { deadline_->stop(); }

void ServerPatience::lost()
{
    deadline_->stop();
    pause_->stop();
    // A retry already under way keeps its time, so repeated losses cannot push it back.
    if (!retry_->active())
        retry_->start(retryMs);
}

void ServerPatience::stop()
{
    deadline_->stop();
    retry_->stop();
    pause_->stop();
}

void ServerPatience::sounding(int ms) { pause_->start(ms + pauseAfterMs); }

ServerPatience::Verdict ServerPatience::judge(qint64 lastAskedNs) const
{
    // The longer limit is tested first because it also passes the shorter: 600 ms gives Late, 5000
    // ms Lost.
    const qint64 waited = clock_.nowNs() - lastAskedNs;
    if (waited >= connectTimeoutMs * nsPerMs)
        return Verdict::Lost;
    return waited >= lateAnswerMs * nsPerMs ? Verdict::Late : Verdict::Answers;
}
