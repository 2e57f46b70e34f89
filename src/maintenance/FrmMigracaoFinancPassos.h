#pragma once
// The window of the finance, commission and vehicle migrations: the two notices on top, the step
// label and bar ("Progress"), the overall label ("Progresso Geral - Passo n de N") and bar
// ("ProgressGeral"). It starts as soon as it is painted; the rest is the migration windows' base.
#include "maintenance/FrmMigracao.h"

class TFrmPassosMigracao : public TFrmMigracao {
    Q_OBJECT
public:
    TFrmPassosMigracao(TDMPrincipal& principal, const QString& sTitulo, QWidget* parent = nullptr);

    // The base's bars under the names these windows give them.
    QProgressBar* Progress = nullptr;
    QProgressBar* ProgressGeral = nullptr;
};
