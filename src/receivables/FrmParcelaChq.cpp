#include "receivables/FrmParcelaChq.h"

#include "cash/AltPgt.h"
#include "database/ErroBanco.h"
#include "receivables/FrmParcelamento.h"
#include "receivables/ParcelaChq.h"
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

REGISTRA_JANELA(TFrmParcelaChq);

namespace {

QPushButton* reticenciasParcelaChq(QWidget* pai, const char* nome)
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(s("..."));
    b->setAutoDefault(false);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
    return b;
}

// The list read again, the typed text kept.
void recarregaParcelaChq(TDMPrincipal& p, TComboAoAbrir* cmb, const std::function<QStringList()>& itens)
{
    const QString texto = cmb->currentText();
    cmb->clear();
    try {
        cmb->addItems(itens());
    } catch (const TErroBanco& e) {
        p.Mensagens().Erro(e.Mensagem());
    }
    cmb->setCurrentIndex(cmb->findText(texto));
    cmb->setEditText(texto);
}

} // namespace

TFrmParcelaChq::TFrmParcelaChq(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmParcelaChq"));
    setWindowTitle(s("RECEBIMENTO EM CHEQUE"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    GrpCheque = cria<QGroupBox>(this, "GrpCheque");
    GrpCheque->setTitle(s("  DADOS DO(S) CHEQUE(S)"));
    LblBanco = cria<QLabel>(GrpCheque, "LblBanco");
    LblBanco->setText(s("Banco:"));
    CmbboxBanco = cria<TComboAoAbrir>(GrpCheque, "CmbboxBanco");
    CmbboxBanco->setEditable(true);
    CmbboxBanco->setInsertPolicy(QComboBox::NoInsert);
    CmbboxBanco->AoAbrir = [this] { BancosDropDown(); };
    BtnBco = reticenciasParcelaChq(GrpCheque, "BtnBco");
    LblNumAgc = cria<QLabel>(GrpCheque, "LblNumAgc");
    LblNumAgc->setText(s("Nº agência:"));
    EdtNumAgc = cria<QLineEdit>(GrpCheque, "EdtNumAgc");
    EdtNumAgc->setMaxLength(10);
    LblNumChq = cria<QLabel>(GrpCheque, "LblNumChq");
    LblNumChq->setText(s("Nº cheque:"));
    EdtNumChq = cria<QLineEdit>(GrpCheque, "EdtNumChq");
    EdtNumChq->setMaxLength(30);
    EdtNumChq->setToolTip(s("<primeira folha>"));
    EdtNumChq->setPlaceholderText(s("<primeira folha>"));

    GrpParcelamento = cria<QGroupBox>(this, "GrpParcelamento");
    GrpParcelamento->setTitle(s("  DADOS DO PARCELAMENTO  "));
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
    LblData->setText(s("Data do Recebimento:"));
    DatepickData = cria<TEditData>(GrpParcelamento, "DatepickData");
    LblBom = cria<QLabel>(GrpParcelamento, "LblBom");
    LblBom->setText(s("Bom para - da primeira parcela:"));
    DatepickBom = cria<TEditData>(GrpParcelamento, "DatepickBom");
    LblConta = cria<QLabel>(GrpParcelamento, "LblConta");
    LblConta->setText(s("Banco/ Conta a ser creditado:"));
    cmbBanco = cria<TComboAoAbrir>(GrpParcelamento, "cmbBanco");
    cmbBanco->setEditable(true);
    cmbBanco->setInsertPolicy(QComboBox::NoInsert);
    cmbBanco->AoAbrir = [this] { ContasDropDown(); };
    BtnConta = reticenciasParcelaChq(GrpParcelamento, "BtnConta");
    BtnLanc = cria<QPushButton>(this, "BtnLanc");
    BtnLanc->setText(s("F2 - Lançar parcelas"));
    BtnLanc->setAutoDefault(false);

    auto* gc = new QGridLayout(GrpCheque);
    gc->addWidget(LblBanco, 0, 0);
    auto* banco = new QHBoxLayout;
    banco->addWidget(CmbboxBanco, 1);
    banco->addWidget(BtnBco);
    gc->addLayout(banco, 0, 1);
    gc->addWidget(LblNumAgc, 1, 0);
    gc->addWidget(EdtNumAgc, 1, 1);
    gc->addWidget(LblNumChq, 2, 0);
    gc->addWidget(EdtNumChq, 2, 1);
    gc->setColumnStretch(1, 1);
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
    gp->addWidget(LblConta, 5, 0, 1, 2);
    auto* conta = new QHBoxLayout;
    conta->addWidget(cmbBanco, 1);
    conta->addWidget(BtnConta);
    gp->addLayout(conta, 6, 0, 1, 2);
    gp->setColumnStretch(1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnLanc);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrpCheque);
    lay->addWidget(GrpParcelamento);
    lay->addLayout(botoes);

    connect(BtnBco, &QPushButton::clicked, this, &TFrmParcelaChq::BtnBcoClick);
    connect(BtnConta, &QPushButton::clicked, this, &TFrmParcelaChq::BtnContaClick);
    connect(BtnLanc, &QPushButton::clicked, this, &TFrmParcelaChq::BtnLancClick);
    LigaTeclas(this, {{Qt::Key_F2, BtnLanc}});
    m_p.LigaPrevineFormHide(this);
    resize(440, sizeHint().height());
}

void TFrmParcelaChq::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFrmParcelaChq::FormShow()
{
    EdtTotal->setText(Texto::FormatFloat(QStringLiteral("#0.00"), dTotal));
    const QDate hoje = m_p.DataServidor();
    DatepickData->setDate(hoje);
    DatepickBom->setDate(hoje);
    // an invoice's cheques always go to the internal account
    LblConta->setVisible(!bFatura);
    cmbBanco->setVisible(!bFatura);
    BtnConta->setVisible(!bFatura);
    FrmParcelamento::MostraDataReceb(this, LblData, DatepickData, bAltData);
    CmbboxBanco->setFocus();
}

void TFrmParcelaChq::BancosDropDown()
{
    recarregaParcelaChq(m_p, CmbboxBanco, [this] { return TParcelaChq::Bancos(m_p); });
}

void TFrmParcelaChq::ContasDropDown()
{
    recarregaParcelaChq(m_p, cmbBanco, [this] { return TAltBcoCtrPgt(m_p).Contas(); });
}

void TFrmParcelaChq::BtnBcoClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmBco"), m_p, this);
    BancosDropDown();
}

void TFrmParcelaChq::BtnContaClick() { Janelas::AbreModal(QStringLiteral("TFrmCadBcoConta"), m_p, this); }

void TFrmParcelaChq::BtnLancClick()
{
    if (!BtnLanc->isEnabled())
        return;
    BtnLanc->setEnabled(false);
    TParcelaChq l(m_p);
    l.modo = TModoParcela{bFatura, iCodOs, iCodFatura, iCodCli, iCodCxa, iCodDiaCxa};
    int n = -1;
    try {
        n = l.Lanca(CmbboxBanco->currentText(), EdtNumAgc->text(), EdtNumChq->text(), EdtNumParc->text(),
                    DatepickData->date(), DatepickBom->date(), EdtTotal->text(), bFatura ? QString() : cmbBanco->currentText(),
                    ChkFlx->isChecked());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    BtnLanc->setEnabled(true);
    if (n > 0) {
        dTotal = l.dTotal;
        iParcelasLancadas = n;
        accept();
        return;
    }
    using Parcelamento::TCampo;
    FrmParcelamento::FocaRecusa(l.campoRecusado, {{TCampo::Valor, EdtTotal},
                                                  {TCampo::Parcelas, EdtNumParc},
                                                  {TCampo::Datas, DatepickBom},
                                                  {TCampo::Conta, cmbBanco}});
}
