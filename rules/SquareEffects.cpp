// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/SquareEffects.h"

#include "rules/Game.h"

#include <array>
#include <vector>

namespace {

struct EffectRow {
    std::vector<int> squares; // squares with the same story share a row
    SquareEffect::Kind kind;
    // Turn counts are stored positive and the kind decides whether they are added or subtracted;
    // Move carries its own sign, and WalkAgain does not use the amount.
    int amount;
    const char16_t* story;
    const char16_t* verdict;
};

// Built once, on the first call. A Move row must not lead below square 0: the player's square is
// unsigned and would wrap round. The tightest row is 15 with -15, which ends exactly on 0. Each
// Move row here ends on a square without a row, so one such move does not set off another effect.
const std::vector<EffectRow>& effectTable()
{
    static const std::vector<EffectRow> table = {
        {{1, 37, 53},
         SquareEffect::GainTurns,
         1,
         u"Um upgrade em seu hardware ! Ótimo, ganhe 1 jogada.",
         u"Parabéns, ganhaste uma jogada."},
        {{4},
         SquareEffect::GainTurns,
         5,
         u"EXTRA BÔNUS\nGanhou 5 jogadas !",
         u"Parabéns, ganhaste cinco jogada."},
        {{6, 49},
         SquareEffect::LoseTurns,
         1,
         u"Perca uma jogada para fazer a tranferência de arquivos.",
         u"Pêsames, perdeste uma jogada."},
        {{9},
         SquareEffect::Move,
         9,
         u"Oba, você adquiriu um modem, por isso ande 9 casas.",
         u"És um felizardo, avance nove casas"},
        {{10, 60},
         SquareEffect::Move,
         -5,
         u"Ainda usando o DOS?\nVolte 5 casas.",
         u"Assim não dá, volte cinco casas."},
        {{13},
         SquareEffect::LoseTurns,
         1,
         u"Os disquetes de 1.44 sempre dão problema. Perca 1 jogada.",
         u"Pêsames, perdeu uma jogada."},
        {{14},
         SquareEffect::GainTurns,
         3,
         u"Oba, compraste um LapTop ! Ganhe 3 jogadas para comemorar.",
         u"Parabéns, ganhaste três jogadas."},
        {{15},
         SquareEffect::Move,
         -15,
         u"Você entrou na saída ? Então volte ao início.",
         u"Retorne ao início do jogo."},
        {{17, 67},
         SquareEffect::WalkAgain,
         0,
         u"Ei, se você tem sorte ande novamente o número do dado.",
         u""},
        {{23, 72},
         SquareEffect::LoseTurns,
         5,
         u"Seu computador travou. Perca 5 jogadas para reinicializá-lo.",
         u"Pêsames, perdeste cinco jogadas."},
        {{25},
         SquareEffect::Move,
         -3,
         u"Aqui não é permitido parar, volte três casas !",
         u"Retorne três casas."},
        {{26, 57},
         SquareEffect::Move,
         6,
         u"Isso é que é linguagem de programação. Avance 6 casas.",
         u"Avance seis casas"},
        {{27},
         SquareEffect::GainTurns,
         2,
         u"Bom, você tem discos de recuperação e backup e ganhou 2 jogadas.",
         u"Parabéns, ganhaste duas jogadas."},
        {{28},
         SquareEffect::GainTurns,
         1,
         u"Você organizou bem seu computador, isso lhe dá uma jogada !",
         u"Parabéns, ganhaste uma jogada."},
        {{29, 80},
         SquareEffect::Move,
         -10,
         u"Seu disquete está cheio de problemas, volte 10 casas para pegar outro.",
         u"Assim não dá, volte dez casas."},
        {{30},
         SquareEffect::LoseTurns,
         1,
         u"Você errou ao cair aqui, perca uma jogada.",
         u"Pêsames, perdeste uma jogada."},
        {{34, 43, 81},
         SquareEffect::Move,
         -12,
         u"Você está pirateando softwares ? Volte doze casas e registre-os já !",
         u"Pirataria é crime ! Volte doze casas."},
        {{39, 52},
         SquareEffect::LoseTurns,
         4,
         u"Oh não, bugs em seu computador. Perca 4 jogadas para arrumá-lo.",
         u"Pêsames, perdeste quatro jogadas."},
        {{41, 56, 68},
         SquareEffect::GainTurns,
         3,
         u"Seu computador está funcionando muito bem. Isso lhe dá mais 3 jogadas.",
         u"Parabéns, ganhaste três jogadas."},
        {{42},
         SquareEffect::LoseTurns,
         3,
         u"Seu computador tem vírus. Perca três jogadas para desinfectá-lo.",
         u"Pêsames, perdeste três jogadas."},
        {{44},
         SquareEffect::LoseTurns,
         2,
         u"É melhor fazer um backup de seus arquivos. Perca duas jogadas para isso.",
         u"Pêsames, perdeste duas jogadas."},
        {{45, 74},
         SquareEffect::LoseTurns,
         2,
         u"Seu sistema operacional não está funcionando corretamente. Perca duas jogadas para normalizá-lo.",
         u"Pêsames, perdeste duas jogadas."},
        {{46},
         SquareEffect::Move,
         4,
         u"Usando compressão de arquivos você economiza muito, por isso avance 4 casas.",
         u"Avance quatro casas."},
        {{51},
         SquareEffect::Move,
         3,
         u"Seu CDROM é bem rápido e permiti-lhe avançar 3 casas.",
         u"Avance três casas."},
        {{58},
         SquareEffect::GainTurns,
         1,
         u"Você acertou ao cair aqui ! Ganhe uma jogada.",
         u"Parabéns, ganhaste uma jogada."},
        {{62, 78},
         SquareEffect::Move,
         -15,
         u"Atenção, seu sistema está instável. Volte 15 casas para reestabilizá-lo.",
         u"Sistema instável, volte quinze casas."},
        {{64},
         SquareEffect::Move,
         -9,
         u"Está com dúvidas ?\nVolte 9 casas e se esclareça !",
         u"Volte nove casas."},
        {{65},
         SquareEffect::Move,
         -6,
         u"Este é um belo trabalho de CAD. Volte 6 casas para pegar a documentação dele.",
         u"Volte seis casas."},
        {{76},
         SquareEffect::LoseTurns,
         7,
         u"Credo, você acionou um BADCOM que detonou seu computador. Perca sete vezes para reinstalar tudo !",
         u"Pêsames, perdeste sete jogadas."},
    };
    return table;
}

// Turns the rows into a table indexed by square, 0..82, so that a lookup needs no search. If a
// square stood in two rows the later row would win, and a square above 82 makes at() throw.
std::array<std::optional<SquareEffect>, 83> effectsBySquare()
{
    std::array<std::optional<SquareEffect>, 83> effects;
    for (const EffectRow& row : effectTable()) {
        for (int square : row.squares)
            effects.at(square) = SquareEffect{row.kind, row.amount, QString::fromUtf16(row.story),
                                              QString::fromUtf16(row.verdict)};
    }
    return effects;
}

} // namespace

std::optional<SquareEffect> effectOf(int square)
{
    // Built on the first call and kept, so the texts are converted to QString only once.
    static const auto effects = effectsBySquare();
    // The index below is unchecked, so the range is tested here. Square 82, where walk leaves a
    // finished piece, is within range but has no row and gives no effect.
    if (square < 0 || square >= int(effects.size()))
        return std::nullopt;
    return effects[square];
}

// playTurn calls this after each walk and walks again while moveAgain is set. The effect is
// recorded in the state first and shown afterwards, so the state is already complete while events
// are delivered or the box is open.
void applySquareEffect(Game& game, quint8 square)
{
    GameState& state = game.state;
    BoardView& view = game.view;
    // Cleared before the lookup, so that the early return for a plain square also ends playTurn's
    // loop.
    state.moveAgain = false;
    const std::optional<SquareEffect> effect = effectOf(square);
    if (!effect)
        return;

    switch (effect->kind) {
    case SquareEffect::GainTurns:
        // Adds to the balance instead of replacing it, so effects met in one turn or over several
        // add up. handTurnOn spends one unit for each extra turn before it lets the next player
        // on.
        state.current().turnBalance = qint16(state.current().turnBalance + effect->amount);
        break;
    case SquareEffect::LoseTurns:
        // The balance may cross zero: with 2 extra turns left, losing 5 gives -3. passTurn then
        // passes this player over three times, raising the balance by one each time, and lets them
        // play once it is 0.
        state.current().turnBalance = qint16(state.current().turnBalance - effect->amount);
        break;
    case SquareEffect::Move:
        // Replaces the die's number; walk takes the step count from its size and the direction
        // from its sign. On square 10 the amount -5 takes the piece back to square 5.
        state.moveAmount = effect->amount;
        state.moveAgain = true;
        break;
    // moveAmount is left alone, so the number just walked is walked once more: a player who rolled
    // 4 to reach 17 goes on to 21.
    case SquareEffect::WalkAgain: state.moveAgain = true; break;
    }
    // The story stays on the panel until the settling tick of the next roll empties it.
    view.setMessagePanelText(effect->story);

    // The event pass gives the board a chance to draw the story before the walk resumes, since no
    // modal box holds the turn here.
    if (effect->kind == SquareEffect::WalkAgain) {
        // No box: the piece walks on at once, with only a beep.
        view.processPendingEvents();
        view.beep();
        return;
    }
    // Returns only when the box is closed, so a further walk or the next player's turn waits for
    // that. The program may be ending by then, which is why playTurn checks closing() right after
    // this call.
    view.showMessage(effect->verdict);
}
