#pragma once
// The scripted answers, with what another station does while the first question is open: the
// moment between a window's read of a row and its write, where two stations meet.
#include "ui/Mensagens.h"

#include <functional>
#include <utility>

struct TMensagensOutraEstacao : TMensagensRoteiro {
    std::function<void()> naPergunta; // run once, before the first question is answered
    bool Pergunta(const QString& texto, const QString& titulo) override
    {
        if (naPergunta)
            std::exchange(naPergunta, {})();
        return TMensagensRoteiro::Pergunta(texto, titulo);
    }
};
