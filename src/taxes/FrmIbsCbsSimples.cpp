#include "taxes/FrmIbsCbsSimples.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "taxes/IbsCbs.h"
#include "taxes/IbsCbsSimples.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

REGISTRA_JANELA(TFrmIbsCbsSimples);

TFrmIbsCbsSimples::TFrmIbsCbsSimples(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmIbsCbsSimples"));
    setWindowTitle(s("IBS E CBS DO SIMPLES NACIONAL"));
    resize(640, 240);
    auto* lay = new QVBoxLayout(this);
    auto* aviso = new QLabel(s("As alíquotas efetivas do IBS e da CBS do Simples Nacional (grupo gTribSN da NF-e e da NFC-e) "
                               "são as que o contador da empresa informa, em %, até quatro casas decimais."),
                             this);
    aviso->setWordWrap(true);
    lay->addWidget(aviso);
    auto* form = new QFormLayout;
    CmbTpRegime = new QComboBox(this);
    CmbTpRegime->setObjectName(QStringLiteral("CmbTpRegime"));
    for (const auto& [codigo, texto] : IbsCbsSimples::Regimes())
        CmbTpRegime->addItem(texto, codigo);
    EdtAlqIbsSN = new QLineEdit(this);
    EdtAlqIbsSN->setObjectName(QStringLiteral("EdtAlqIbsSN"));
    EdtAlqCbsSN = new QLineEdit(this);
    EdtAlqCbsSN->setObjectName(QStringLiteral("EdtAlqCbsSN"));
    form->addRow(s("Regime do IBS/CBS:"), CmbTpRegime);
    form->addRow(s("IBS do Simples (pIBSSN, %):"), EdtAlqIbsSN);
    form->addRow(s("CBS do Simples (pCBSSN, %):"), EdtAlqCbsSN);
    lay->addLayout(form);
    lay->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnGravar = new QPushButton(s("Gravar"), this);
    BtnGravar->setObjectName(QStringLiteral("BtnGravar"));
    BtnFechar = new QPushButton(s("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    botoes->addWidget(BtnGravar);
    botoes->addWidget(BtnFechar);
    lay->addLayout(botoes);
    connect(BtnGravar, &QPushButton::clicked, this, &TFrmIbsCbsSimples::BtnGravarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::accept);

    const IbsCbsSimples::TConfig c = IbsCbsSimples::Le(m_p.DBAUTO()).value_or(IbsCbsSimples::TConfig{});
    CmbTpRegime->setCurrentIndex(std::max(0, CmbTpRegime->findData(c.sTpRegime)));
    EdtAlqIbsSN->setText(IbsCbs::TextoAliquota(c.pIbsSN));
    EdtAlqCbsSN->setText(IbsCbs::TextoAliquota(c.pCbsSN));
}

bool TFrmIbsCbsSimples::BtnGravarClick()
{
    IbsCbsSimples::TConfig c;
    c.sTpRegime = CmbTpRegime->currentData().toString();
    for (const auto& [edit, destino, nome] : {std::tuple{EdtAlqIbsSN, &c.pIbsSN, "do IBS"}, std::tuple{EdtAlqCbsSN, &c.pCbsSN, "da CBS"}})
        if (!IbsCbs::LeAliquota(edit->text(), *destino)) {
            m_p.Mensagens().Aviso(s("A alíquota %1 do Simples Nacional \"%2\" não é um percentual de até quatro casas decimais.")
                                      .arg(QLatin1String(nome), edit->text()),
                                  s("Aviso"));
            edit->setFocus();
            return false;
        }
    try {
        IbsCbsSimples::Grava(m_p.DBAUTO(), c);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(s("As configurações do IBS/CBS do Simples não foram gravadas.\r") + e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    m_p.Mensagens().Informacao(s("Configurações do IBS/CBS do Simples gravadas."), s("Informação"));
    return true;
}
