#include "ui/FrmBloqLimiteRecebCli.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Dinheiro.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmBloqLimiteRecebCli);

TFrmBloqLimiteRecebCli::TFrmBloqLimiteRecebCli(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmBloqLimiteRecebCli"));
    setWindowTitle(QStringLiteral("CLIENTE - LIMITE DE RECEBIMENTO"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    EdtCliente = CriaSomenteLeitura(this, "EdtCliente");
    EdtCliente->setMinimumWidth(EdtCliente->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    EdtForma = CriaSomenteLeitura(this, "EdtForma");
    EdtLimite = CriaSomenteLeitura(this, "EdtLimite", true);
    EdtAberto = CriaSomenteLeitura(this, "EdtAberto", true);
    EdtUtilizar = CriaSomenteLeitura(this, "EdtUtilizar", true);

    auto* grpCliente = new QGroupBox(QStringLiteral("CLIENTE"), this);
    auto* gc = new QGridLayout(grpCliente);
    gc->addWidget(new QLabel(QStringLiteral("Cliente:"), grpCliente), 0, 0, Qt::AlignRight);
    gc->addWidget(EdtCliente, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Forma de recebimento:"), grpCliente), 1, 0, Qt::AlignRight);
    gc->addWidget(EdtForma, 1, 1);

    auto* grpValores = new QGroupBox(QStringLiteral("LIMITE"), this);
    auto* gv = new QGridLayout(grpValores);
    gv->addWidget(new QLabel(QStringLiteral("Limite:"), grpValores), 0, 0, Qt::AlignRight);
    gv->addWidget(EdtLimite, 0, 1);
    gv->addWidget(new QLabel(QStringLiteral("Em aberto:"), grpValores), 1, 0, Qt::AlignRight);
    gv->addWidget(EdtAberto, 1, 1);
    gv->addWidget(new QLabel(QStringLiteral("Novo valor:"), grpValores), 2, 0, Qt::AlignRight);
    gv->addWidget(EdtUtilizar, 2, 1);
    gv->setColumnStretch(2, 1);

    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BtnDesbloquear = new QPushButton(QStringLiteral("Desbloquear"), this);
    BtnDesbloquear->setObjectName(QStringLiteral("BtnDesbloquear"));
    BtnDesbloquear->setAutoDefault(false);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnDesbloquear);
    botoes->addWidget(BtnOk);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grpCliente);
    lay->addWidget(grpValores);
    lay->addStretch(1);
    lay->addLayout(botoes);

    connect(BtnOk, &QPushButton::clicked, this, &TFrmBloqLimiteRecebCli::BtnOkClick);
    connect(BtnDesbloquear, &QPushButton::clicked, this, &TFrmBloqLimiteRecebCli::BtnDesbloquearClick);
    m_p.LigaPrevineFormHide(this);
}

void TFrmBloqLimiteRecebCli::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    FormShow();
}

void TFrmBloqLimiteRecebCli::FormShow()
{
    try {
        const TBloqLimiteRecebCli::TDados d = m_logica.Dados(iCodCli, sForma, dUtilizar);
        EdtCliente->setText(d.sCliente);
        EdtForma->setText(d.sForma);
        EdtLimite->setText(d.iLimite.Texto());
        EdtAberto->setText(d.iAberto.Texto());
        EdtUtilizar->setText(d.iUtilizar.Texto());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

void TFrmBloqLimiteRecebCli::BtnOkClick()
{
    accept();
}

void TFrmBloqLimiteRecebCli::BtnDesbloquearClick()
{
    try {
        if (m_logica.Desbloquear()) {
            m_liberado = true;
            accept();
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}
