/*
 * Takes a payment by cheque and posts it in a single Lanca call, which checks the fields and
 * answers with the number of instalments stored. The window holds two similar lists: CmbboxBanco
 * is the bank of the cheque, while cmbBanco is the account to be credited and is offered only
 * outside invoice mode. bFatura is read when the window is shown and again when posting, so it has
 * to be set before showing and left alone until the end.
 */
#include "receivables/FrmParcelaChq.h"

#include "invoicing/AltPgt.h"
#include "receivables/ParcelaChq.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmParcelaChq);

TFrmParcelaChq::TFrmParcelaChq(TDMPrincipal& principal, QWidget* parent)
    : TFrmParcelamento(principal, parent, "FrmParcelaChq", s("RECEBIMENTO EM CHEQUE"))
{
    GrpCheque = cria<QGroupBox>(this, "GrpCheque");
    GrpCheque->setTitle(s("  DADOS DO(S) CHEQUE(S)"));
    LblBanco = cria<QLabel>(GrpCheque, "LblBanco");
    LblBanco->setText(s("Banco:"));
    CmbboxBanco = cria<TComboAoAbrir>(GrpCheque, "CmbboxBanco");
    CmbboxBanco->setEditable(true);
    CmbboxBanco->setInsertPolicy(QComboBox::NoInsert);
    // The banks are read through this hook, and once more when the bank register closes.
    CmbboxBanco->AoAbrir = [this] { recarrega(CmbboxBanco, [this] { return TParcelaChq::Bancos(m_p); }); };
    BtnBco = reticencias(GrpCheque, "BtnBco");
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
    LblData->setText(s("Data do Recebimento:"));
    LblBom = cria<QLabel>(GrpParcelamento, "LblBom");
    LblBom->setText(s("Bom para - da primeira parcela:"));
    DatepickBom = cria<TEditData>(GrpParcelamento, "DatepickBom");
    LblConta = cria<QLabel>(GrpParcelamento, "LblConta");
    LblConta->setText(s("Banco/ Conta a ser creditado:"));
    cmbBanco = cria<TComboAoAbrir>(GrpParcelamento, "cmbBanco");
    cmbBanco->setEditable(true);
    cmbBanco->setInsertPolicy(QComboBox::NoInsert);
    cmbBanco->AoAbrir = [this] { recarrega(cmbBanco, [this] { return TAltBcoCtrPgt(m_p).Contas(); }); };
    BtnConta = reticencias(GrpParcelamento, "BtnConta");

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
    // disposicao returns the grid it laid out, and the account is added in rows 5 and 6. A row
    // added to the shared layout would have to leave those two free.
    QGridLayout* gp = disposicao(GrpCheque, GrpParcelamento, LblBom, DatepickBom);
    gp->addWidget(LblConta, 5, 0, 1, 2);
    auto* conta = new QHBoxLayout;
    conta->addWidget(cmbBanco, 1);
    conta->addWidget(BtnConta);
    gp->addLayout(conta, 6, 0, 1, 2);

    connect(BtnBco, &QPushButton::clicked, this, &TFrmParcelaChq::BtnBcoClick);
    connect(BtnConta, &QPushButton::clicked, this, &TFrmParcelaChq::BtnContaClick);
    resize(440, sizeHint().height());
}

void TFrmParcelaChq::FormShow()
{
    // an invoice's cheques always go to the internal account
    LblConta->setVisible(!bFatura);
    // Hidden here and not in the constructor, where the caller has not yet had a chance to set
    // bFatura.
    cmbBanco->setVisible(!bFatura);
    BtnConta->setVisible(!bFatura);
    mostraInicio(QStringLiteral("#0.00"), DatepickBom);
    CmbboxBanco->setFocus();
}

void TFrmParcelaChq::BtnBcoClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmBco"), m_p, this);
    // Unlike the account button, this one reloads its list at once, so the banks are current even
    // before the list is opened.
    recarrega(CmbboxBanco, [this] { return TParcelaChq::Bancos(m_p); });
}

void TFrmParcelaChq::BtnContaClick() { Janelas::AbreModal(QStringLiteral("TFrmCadBcoConta"), m_p, this); }

bool TFrmParcelaChq::lanca()
{
    TParcelaChq l(m_p);
    l.modo = Modo();
    // For an invoice the account is passed blank whatever cmbBanco holds, so a hidden field cannot
    // influence the posting.
    const int n = l.Lanca(CmbboxBanco->currentText(), EdtNumAgc->text(), EdtNumChq->text(), EdtNumParc->text(),
                          DatepickData->date(), DatepickBom->date(), EdtTotal->text(),
                          bFatura ? QString() : cmbBanco->currentText(), ChkFlx->isChecked());
    // Only a positive count is a success; zero is handled like a refusal, and dTotal and
    // iParcelasLancadas then keep their earlier values.
    if (n > 0) {
        dTotal = l.dTotal;
        iParcelasLancadas = n;
        return true;
    }
    using Parcelamento::TCampo;
    // TCampo::Conta leads to cmbBanco, the credited account, and not to CmbboxBanco.
    focaRecusa(l.campoRecusado, {{TCampo::Valor, EdtTotal},
                                 {TCampo::Parcelas, EdtNumParc},
                                 {TCampo::Datas, DatepickBom},
                                 {TCampo::Conta, cmbBanco}});
    return false;
}
