#include "maintenance/FrmMigracaoFinancPassos.h"

#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TFrmPassosMigracao::TFrmPassosMigracao(TDMPrincipal& principal, const QString& sTitulo, QWidget* parent)
    : TFrmMigracao(principal, sTitulo, TSemLayout{}, parent), Progress(progressfazendo), ProgressGeral(progressGeral)
{
    sFormatoGeral = QStringLiteral("Progresso Geral - Passo %1 de %2");
    sConcluido = QStringLiteral("Processo concluído");
    auto* lay = new QVBoxLayout(this);
    QFont negrito = font();
    negrito.setBold(true);
    for (const QString& aviso : {QStringLiteral("Não abra o programa nas estações enquanto esse processo é realizado "),
                                 QStringLiteral("Por favor. Não desligue o computador e nem feche o programa até o término do "
                                                "processo.")}) {
        auto* l = new QLabel(aviso, this);
        l->setFont(negrito);
        l->setWordWrap(true);
        lay->addWidget(l);
    }
    lblFazendo->setText(QStringLiteral("Iniciando processo..."));
    lblGeral->setText(QStringLiteral("Progresso Geral"));
    Progress->setObjectName(QStringLiteral("Progress"));
    ProgressGeral->setObjectName(QStringLiteral("ProgressGeral"));
    for (QProgressBar* b : {Progress, ProgressGeral}) {
        b->setRange(0, 0);
        b->setValue(0);
    }
    lay->addWidget(lblFazendo);
    lay->addWidget(Progress);
    lay->addWidget(lblGeral);
    lay->addWidget(ProgressGeral);
    resize(560, 200);
}
