#include "receivables/FrmParcelaBlt.h"

#include "cash/AltPgt.h"
#include "database/ErroBanco.h"
#include "receivables/FrmEdtParcelaBlt.h"
#include "receivables/FrmParcelamento.h"
#include "receivables/ParcelaBlt.h"
#include "shell/ComboAoAbrir.h"
#include "shell/Controles.h"
#include "shell/DMPrincipal.h"
#include "shell/Editores.h"
#include "shell/Janelas.h"
#include "shell/Mensagens.h"
#include "shell/Texto.h"
#include "shell/Utf8.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmParcelaBlt);

TFrmParcelaBlt::TFrmParcelaBlt(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmParcelaBlt"));
    setWindowTitle(s("RECEBIMENTO EM BOLETO"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    GrpBoleto = cria<QGroupBox>(this, "GrpBoleto");
    GrpBoleto->setTitle(s("  DADOS DO(S) BOLETO(S)  "));
    LblNumChq = cria<QLabel>(GrpBoleto, "LblNumChq");
    LblNumChq->setText(s("Nº Boleto:"));
    EdtNumChq = cria<QLineEdit>(GrpBoleto, "EdtNumChq");
    EdtNumChq->setMaxLength(30);
    LblConta = cria<QLabel>(GrpBoleto, "LblConta");
    LblConta->setText(s("Banco/Conta:"));
    cmbBanco = cria<TComboAoAbrir>(GrpBoleto, "cmbBanco");
    cmbBanco->setEditable(true);
    cmbBanco->setInsertPolicy(QComboBox::NoInsert);
    cmbBanco->AoAbrir = [this] { ContasDropDown(); };
    BtnConta = cria<QPushButton>(GrpBoleto, "BtnConta");
    BtnConta->setText(s("..."));
    BtnConta->setAutoDefault(false);
    BtnConta->setFixedWidth(BtnConta->fontMetrics().horizontalAdvance(BtnConta->text()) + 24);

    GrpParcelamento = cria<QGroupBox>(this, "GrpParcelamento");
    GrpParcelamento->setTitle(s("  DADOS DO PARCELAMENTO"));
    LblNumParc = cria<QLabel>(GrpParcelamento, "LblNumParc");
    LblNumParc->setText(s("Nº de parcelas:"));
    EdtNumParc = cria<QLineEdit>(GrpParcelamento, "EdtNumParc");
    EdtNumParc->setAlignment(Qt::AlignRight);
    EdtNumParc->setText(s("1"));
    LblTotal = cria<QLabel>(GrpParcelamento, "LblTotal");
    LblTotal->setText(s("Valor a ser parcelado:"));
    EdtTotal = cria<QLineEdit>(GrpParcelamento, "EdtTotal");
    FrmParcelamento::PreparaValor(EdtTotal);
    EdtTotal->setText(s("0,00"));
    ChkFlx = cria<QCheckBox>(GrpParcelamento, "ChkFlx");
    ChkFlx->setText(s("Lançar no fluxo"));
    ChkFlx->setChecked(true);
    LblData = cria<QLabel>(GrpParcelamento, "LblData");
    LblData->setText(s("Data do recebimento:"));
    DatepickData = cria<TEditData>(GrpParcelamento, "DatepickData");
    LblBom = cria<QLabel>(GrpParcelamento, "LblBom");
    LblBom->setText(s("Bom para da primeira parcela:"));
    DatepickBom = cria<TEditData>(GrpParcelamento, "DatepickBom");
    BtnLanc = cria<QPushButton>(this, "BtnLanc");
    BtnLanc->setText(s("F2 - Lançar parcelas"));
    BtnLanc->setAutoDefault(false);

    auto* gb = new QGridLayout(GrpBoleto);
    gb->addWidget(LblNumChq, 0, 0);
    gb->addWidget(EdtNumChq, 0, 1);
    gb->addWidget(LblConta, 1, 0);
    auto* conta = new QHBoxLayout;
    conta->addWidget(cmbBanco, 1);
    conta->addWidget(BtnConta);
    gb->addLayout(conta, 1, 1);
    gb->setColumnStretch(1, 1);
    auto* gp = new QGridLayout(GrpParcelamento);
    gp->addWidget(LblNumParc, 0, 0);
    gp->addWidget(EdtNumParc, 0, 1);
    gp->addWidget(LblTotal, 1, 0);
    gp->addWidget(EdtTotal, 1, 1);
    gp->addWidget(ChkFlx, 2, 1);
    gp->addWidget(LblData, 3, 0);
    gp->addWidget(DatepickData, 3, 1);
    gp->addWidget(LblBom, 4, 0);
    gp->addWidget(DatepickBom, 4, 1);
    gp->setColumnStretch(1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnLanc);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrpBoleto);
    lay->addWidget(GrpParcelamento);
    lay->addLayout(botoes);

    connect(BtnConta, &QPushButton::clicked, this, &TFrmParcelaBlt::BtnContaClick);
    connect(BtnLanc, &QPushButton::clicked, this, &TFrmParcelaBlt::BtnLancClick);
    LigaTeclas(this, {{Qt::Key_F2, BtnLanc}});
    m_p.LigaPrevineFormHide(this);
    resize(440, sizeHint().height());
}

void TFrmParcelaBlt::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFrmParcelaBlt::FormShow()
{
    EdtTotal->setText(Texto::FormatFloat(QStringLiteral("#0.00"), dTotal));
    const QDate hoje = m_p.DataServidor();
    DatepickData->setDate(hoje);
    DatepickBom->setDate(hoje);
    FrmParcelamento::MostraDataReceb(this, LblData, DatepickData, bAltData);
    EdtNumChq->setFocus();
}

void TFrmParcelaBlt::ContasDropDown()
{
    const QString texto = cmbBanco->currentText();
    cmbBanco->clear();
    try {
        cmbBanco->addItems(TAltBcoCtrPgt(m_p).Contas());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    cmbBanco->setCurrentIndex(cmbBanco->findText(texto));
    cmbBanco->setEditText(texto);
}

void TFrmParcelaBlt::BtnContaClick() { Janelas::AbreModal(QStringLiteral("TFrmCadBcoConta"), m_p, this); }

bool TFrmParcelaBlt::lanca()
{
    TParcelaBlt l(m_p);
    l.modo = TModoParcela{bFatura, iCodOs, iCodFatura, iCodCli, iCodCxa, iCodDiaCxa};
    const int n = l.Prepara(cmbBanco->currentText(), EdtNumParc->text(), DatepickData->date(), DatepickBom->date(),
                            EdtTotal->text());
    if (n < 0) {
        using Parcelamento::TCampo;
        FrmParcelamento::FocaRecusa(l.campoRecusado, {{TCampo::Valor, EdtTotal},
                                                      {TCampo::Parcelas, EdtNumParc},
                                                      {TCampo::Datas, DatepickBom},
                                                      {TCampo::Conta, cmbBanco}});
        return false;
    }
    QList<TParcelaBoleto> plano;
    if (n < 2) {
        plano = l.UmaParcela(DatepickBom->date(), EdtNumChq->text().trimmed());
    } else {
        if (EdtNumChq->text().trimmed().isEmpty())
            EdtNumChq->setText(s("-"));
        // the plan is edited first, this window dimmed and out of reach meanwhile
        m_p.AlphaBlend(this, true);
        setEnabled(false);
        std::unique_ptr<QDialog> d = Janelas::CriaModal(QStringLiteral("TFrmEdtParcelaBlt"), m_p, this,
                                                        {{"sNumDoc", EdtNumChq->text().trimmed()},
                                                         {"iParcelas", n},
                                                         {"dTotal", l.dTotal},
                                                         {"PrimeiraParcela", DatepickBom->date()}});
        auto* editor = qobject_cast<TFrmEdtParcelaBlt*>(d.get());
        int r = QDialog::Rejected;
        if (editor) {
            editor->bGravaPlano = false; // stored below with the slips
            r = editor->exec();
            plano = editor->parcelas;
        }
        setEnabled(true);
        m_p.AlphaBlend(this, false);
        activateWindow();
        if (r != QDialog::Accepted || plano.isEmpty())
            return false;
    }
    try {
        iParcelasLancadas = int(l.Grava(plano, DatepickData->date(), ChkFlx->isChecked()).size());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    dTotal = l.dTotal;
    return true;
}

void TFrmParcelaBlt::BtnLancClick()
{
    if (!BtnLanc->isEnabled())
        return;
    BtnLanc->setEnabled(false);
    const bool ok = lanca();
    BtnLanc->setEnabled(true);
    if (ok)
        accept();
}
