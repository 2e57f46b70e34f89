#include "services/FrmInfoCli.h"

#include "customers/CadCli.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmInfoCli);

TFrmInfoCli::TFrmInfoCli(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmInfoCli"));
    setWindowTitle(QStringLiteral("TELEFONES DO CLIENTE"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

    const auto fone = [this](const char* nome) {
        auto* e = cria<QLineEdit>(this, nome);
        e->setReadOnly(true);
        return e;
    };
    const auto operadora = [this](const char* nome) {
        auto* c = cria<QComboBox>(this, nome);
        c->addItems(TCadCli::Operadoras());
        c->setEnabled(false); // shows the stored operator; nothing is chosen here
        return c;
    };
    EdtTel1 = fone("EdtTel1");
    EdtTel2 = fone("EdtTel2");
    EdtRadio = fone("EdtRadio");
    CmbOpeCel1 = operadora("CmbOpeCel1");
    EdtCel1 = fone("EdtCel1");
    CmbOpeCel2 = operadora("CmbOpeCel2");
    EdtCel2 = fone("EdtCel2");
    EdtComercial = fone("EdtComercial");
    EdtRamal = fone("EdtRamal");
    EdtFax = fone("EdtFax");
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));

    // Each row: the captions above their boxes.
    const auto linha = [this](const QList<QPair<QString, QWidget*>>& campos) {
        auto* g = new QGridLayout;
        for (int i = 0; i < campos.size(); ++i) {
            g->addWidget(new QLabel(campos[i].first, this), 0, i);
            g->addWidget(campos[i].second, 1, i);
        }
        return g;
    };
    auto* fones = linha(
        {{QStringLiteral("Tel. 1"), EdtTel1}, {QStringLiteral("Tel. 2"), EdtTel2}, {QStringLiteral("Rádio"), EdtRadio}});
    auto* celulares = linha({{QStringLiteral("Oper."), CmbOpeCel1}, {QStringLiteral("Celular 1"), EdtCel1},
                             {QStringLiteral("Oper."), CmbOpeCel2}, {QStringLiteral("Celular 2"), EdtCel2}});
    auto* comerciais = linha({{QStringLiteral("Comercial"), EdtComercial}, {QStringLiteral("Ramal"), EdtRamal},
                              {QStringLiteral("Fax"), EdtFax}});

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnOk);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(fones);
    lay->addLayout(celulares);
    lay->addLayout(comerciais);
    lay->addLayout(botoes);

    connect(BtnOk, &QPushButton::clicked, this, &TFrmInfoCli::BtnOkClick);
    m_p.LigaPrevineFormHide(this);
}

void TFrmInfoCli::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    FormShow();
}

void TFrmInfoCli::FormShow()
{
    TInfoCli::TTelefones t;
    try {
        t = m_logica.Telefones(iCodCli);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    EdtTel1->setText(t.sTel1);
    EdtTel2->setText(t.sTel2);
    EdtRadio->setText(t.sRadio);
    EdtCel1->setText(t.sCel1);
    EdtCel2->setText(t.sCel2);
    EdtComercial->setText(t.sComercial);
    EdtRamal->setText(t.sRamal);
    EdtFax->setText(t.sFax);
    // An operator not in the list shows nothing.
    CmbOpeCel1->setCurrentIndex(CmbOpeCel1->findText(t.sOpeCel1.trimmed()));
    CmbOpeCel2->setCurrentIndex(CmbOpeCel2->findText(t.sOpeCel2.trimmed()));
}

void TFrmInfoCli::BtnOkClick()
{
    accept();
}
