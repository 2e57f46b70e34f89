#include "receivables/FrmAltDadosPgt.h"

#include "invoicing/AltPgt.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "ui/Editores.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAltDadosPgt::TFrmAltDadosPgt(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmAltDadosPgt"));
    setWindowTitle(s("ALTERAR DADOS DO RECEBIMENTO"));
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    const auto painel = [&](const QString& titulo, QWidget* controle) {
        auto* g = new QGroupBox(titulo, this);
        (new QHBoxLayout(g))->addWidget(controle);
        lay->addWidget(g);
        m_paineis << g;
    };
    DateBomPara = cria<TEditData>(this, "DateBomPara");
    DateLembrete = cria<TEditData>(this, "DateLembrete");
    EdtTarifa = cria<QLineEdit>(this, "EdtTarifa");
    EdtNumChq = cria<QLineEdit>(this, "EdtNumChq");
    LimitaPelaColuna(EdtNumChq, m_p.DBAUTO(), QStringLiteral("TAB_PGT_VND"), QStringLiteral("CM_NUM_CHQ"));
    CmbBancoConta = cria<QComboBox>(this, "CmbBancoConta");
    CmbBancoConta->setEditable(true);
    EdtObs = cria<QLineEdit>(this, "EdtObs");
    LimitaPelaColuna(EdtObs, m_p.DBAUTO(), QStringLiteral("TAB_PGT_VND"), QStringLiteral("CM_OBS"));
    painel(s("Bom para"), DateBomPara);
    painel(s("Lembrete"), DateLembrete);
    painel(s("Tarifa (%)"), EdtTarifa);
    painel(s("Nº do cheque"), EdtNumChq);
    painel(s("Banco/Conta"), CmbBancoConta);
    painel(s("Observação"), EdtObs);
    BtnSalvar = CriaBotao(this, "BtnSalvar", s("Salvar"));
    BtnCancelar = CriaBotao(this, "BtnCancelar", s("Cancelar"));
    auto* base = new QHBoxLayout;
    base->addStretch();
    base->addWidget(BtnSalvar);
    base->addWidget(BtnCancelar);
    lay->addLayout(base);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmAltDadosPgt::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmAltDadosPgt::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_iniciado)
        return;
    m_iniciado = true;
    const bool mostra[] = {bBomPara, bLembrete, bTarifa, bNumChq, bBancoConta, bObs};
    for (int i = 0; i < m_paineis.size(); ++i)
        m_paineis[i]->setVisible(mostra[i]);
    try {
        CmbBancoConta->addItems(TAltBcoCtrPgt(m_p).Contas());
        TDadosPgt d;
        if (!TAltDadosPgt(m_p, iCodPgt).Carrega(d))
            return;
        const QDate hoje = m_p.DataServidor();
        DateBomPara->setDate(d.bomPara.isValid() ? d.bomPara : hoje);
        DateLembrete->setDate(d.lembrete.isValid() ? d.lembrete : hoje);
        EdtTarifa->setText(Texto::FormatFloat(QStringLiteral("#0.00"), d.dTarifa));
        EdtNumChq->setText(d.sNumChq);
        CmbBancoConta->setCurrentText(d.sConta);
        EdtObs->setText(d.sObs);
    } catch (const TErroBanco& e2) {
        m_p.Mensagens().Erro(e2.Mensagem(), QStringLiteral("ERRO"));
    }
}

void TFrmAltDadosPgt::BtnSalvarClick()
{
    TAltDadosPgt a(m_p, iCodPgt);
    a.bBomPara = bBomPara;
    a.bLembrete = bLembrete;
    a.bTarifa = bTarifa;
    a.bNumChq = bNumChq;
    a.bBancoConta = bBancoConta;
    a.bObs = bObs;
    TDadosPgt d;
    d.bomPara = DateBomPara->date();
    d.lembrete = DateLembrete->date();
    if (bTarifa && !Texto::LeNumero(EdtTarifa->text(), d.dTarifa)) {
        m_p.Mensagens().Informacao(s("Valor incorreto."), kInformacao);
        return;
    }
    d.sNumChq = EdtNumChq->text().trimmed();
    d.sConta = CmbBancoConta->currentText();
    d.sObs = EdtObs->text();
    try {
        if (a.Salva(d))
            accept();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
}

REGISTRA_JANELA(TFrmAltDadosPgt);
