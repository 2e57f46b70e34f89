/*
 * Takes a payment by bank slip and posts it as one or more instalments. TParcelaBlt checks the
 * fields first and answers with the instalment count, which decides the path: a single instalment
 * is planned directly, several go through a modal editor that hands back its plan. Both paths meet
 * at one Grava call, so nothing is stored from here before the plan is final. The posted total and
 * count are left in dTotal and iParcelasLancadas.
 */
#include "receivables/FrmParcelaBlt.h"

#include "invoicing/AltPgt.h"
#include "database/ErroBanco.h"
#include "receivables/FrmEdtParcelaBlt.h"
#include "receivables/ParcelaBlt.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmParcelaBlt);

TFrmParcelaBlt::TFrmParcelaBlt(TDMPrincipal& principal, QWidget* parent)
    : TFrmParcelamento(principal, parent, "FrmParcelaBlt", s("RECEBIMENTO EM BOLETO"))
{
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
    // The accounts are read through this hook instead of once in the constructor, so an account
    // registered meanwhile can appear without reopening the window.
    cmbBanco->AoAbrir = [this] { recarrega(cmbBanco, [this] { return TAltBcoCtrPgt(m_p).Contas(); }); };
    BtnConta = reticencias(GrpBoleto, "BtnConta");

    GrpParcelamento = cria<QGroupBox>(this, "GrpParcelamento");
    GrpParcelamento->setTitle(s("  DADOS DO PARCELAMENTO"));
    LblData->setText(s("Data do recebimento:"));
    DatepickData = cria<TEditData>(GrpParcelamento, "DatepickData");
    LblBom = cria<QLabel>(GrpParcelamento, "LblBom");
    LblBom->setText(s("Bom para da primeira parcela:"));
    DatepickBom = cria<TEditData>(GrpParcelamento, "DatepickBom");

    auto* gb = new QGridLayout(GrpBoleto);
    gb->addWidget(LblNumChq, 0, 0);
    gb->addWidget(EdtNumChq, 0, 1);
    gb->addWidget(LblConta, 1, 0);
    auto* conta = new QHBoxLayout;
    conta->addWidget(cmbBanco, 1);
    conta->addWidget(BtnConta);
    gb->addLayout(conta, 1, 1);
    gb->setColumnStretch(1, 1);
    disposicao(GrpBoleto, GrpParcelamento, LblBom, DatepickBom);

    connect(BtnConta, &QPushButton::clicked, this, &TFrmParcelaBlt::BtnContaClick);
    resize(440, sizeHint().height());
}

void TFrmParcelaBlt::FormShow()
{
    mostraInicio(QStringLiteral("#0.00"), DatepickBom);
    EdtNumChq->setFocus();
}

// No reload is needed after the register closes, because the account list has its own AoAbrir
// hook.
void TFrmParcelaBlt::BtnContaClick() { Janelas::AbreModal(QStringLiteral("TFrmCadBcoConta"), m_p, this); }

bool TFrmParcelaBlt::lanca()
{
    TParcelaBlt l(m_p);
    l.modo = Modo();
    // A negative result is a refusal, with the field at fault in campoRecusado; otherwise it is
    // the number of instalments.
    const int n = l.Prepara(cmbBanco->currentText(), EdtNumParc->text(), DatepickData->date(), DatepickBom->date(),
                            EdtTotal->text());
    if (n < 0) {
        using Parcelamento::TCampo;
        // Pairs each field the rules may refuse with the control that holds it, so the focus can
        // go where the correction is made.
        focaRecusa(l.campoRecusado, {{TCampo::Valor, EdtTotal},
                                     {TCampo::Parcelas, EdtNumParc},
                                     {TCampo::Datas, DatepickBom},
                                     {TCampo::Conta, cmbBanco}});
        return false;
    }
    QList<TParcelaBoleto> plano;
    if (n < 2) {
        plano = l.UmaParcela(DatepickBom->date(), EdtNumChq->text().trimmed());
    } else {
        // The dash is written into the box itself, so the editor receives "-" as the document
        // number, and the box still shows it if the plan is cancelled.
        if (EdtNumChq->text().trimmed().isEmpty())
            EdtNumChq->setText(s("-"));
        // the plan is edited first, this window dimmed and out of reach meanwhile
        m_p.AlphaBlend(this, true);
        setEnabled(false);
        std::unique_ptr<QDialog> d = Janelas::CriaModal(QStringLiteral("TFrmEdtParcelaBlt"), m_p, this,
                                                        {{"sNumDoc", EdtNumChq->text().trimmed()},
                                                         {"iParcelas", n},
                                                         {"dTotal", l.dTotal.Reais()},
                                                         {"PrimeiraParcela", DatepickBom->date()}});
        // The editor is created by class name, so its type is checked here. If the cast gives
        // null, r stays Rejected and the posting stops below without storing anything.
        auto* editor = qobject_cast<TFrmEdtParcelaBlt*>(d.get());
        int r = QDialog::Rejected;
        if (editor) {
            editor->bGravaPlano = false; // stored below with the slips
            r = editor->exec();
            // Copied out before d goes out of scope and destroys the editor. It is taken even on a
            // cancel, but the test on r below then discards it.
            plano = editor->parcelas;
        }
        // The window is given back before the result is tested, since the return on a cancelled
        // plan would otherwise leave it disabled and dimmed.
        setEnabled(true);
        m_p.AlphaBlend(this, false);
        activateWindow();
        if (r != QDialog::Accepted || plano.isEmpty())
            return false;
    }
    // The count comes from what Grava returns, not from n, because the plan may have been edited
    // since Prepara counted it.
    iParcelasLancadas = int(l.Grava(plano, DatepickData->date(), ChkFlx->isChecked()).size());
    dTotal = l.dTotal;
    return true;
}
