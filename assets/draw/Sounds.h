// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The three sounds as complete RIFF WAVE files: PCM, one channel,
// 11025 samples per second, 8 bits unsigned.

#include <QByteArray>

QByteArray recordFanfare();   // fanfare.wav, 16704 samples
QByteArray recordStepClick(); // step-click.wav, 213 samples
QByteArray recordDieClick();  // die-click.wav, 142 samples
