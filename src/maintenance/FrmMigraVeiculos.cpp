/*
 * Sets the vehicle migration's starting texts and loads its full list of steps, which the base
 * window then runs.
 */
#include "maintenance/FrmMigraVeiculos.h"

#include "context/Janelas.h"

#include "maintenance/MigraVeiculos.h"

#include <QLabel>

REGISTRA_JANELA(TFrmMigraVeiculos);

TFrmMigraVeiculos::TFrmMigraVeiculos(TDMPrincipal& principal, QWidget* parent)
    : TFrmPassosMigracao(principal, QStringLiteral("MIGRAÇÃO DE VEÍCULOS"), parent)
{
    lblFazendo->setText(QStringLiteral("Iniciando...."));
    lblGeral->setText(QStringLiteral("Progresso geral"));
    DefinePassos(PassosMigracaoVeiculos());
}
