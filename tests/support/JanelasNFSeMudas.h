#pragma once
// The NFS-e clients' boxes as a benchmark or a test that only drives the client wants them: no
// progress, no reply window, no countdown (the loopback providers answer at once, so the waits
// would only idle the run) and every page "opened".
#include "fiscal/nfse/JanelasNFSeZv.h"

#include <QString>
#include <QUrl>

class TJanelasNFSeMudas : public IJanelasNFSeZv {
public:
    void Progresso(const QString&) override {}
    void FimProgresso() override {}
    void Retorno(const TRetornoNFSeZv&) override {}
    void Espera(int) override {}
    bool AbreNavegador(const QUrl&) override { return true; }
};
