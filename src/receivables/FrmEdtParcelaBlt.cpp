/*
 * Lets the user adjust a boleto's instalment plan in a grid, while m_logica holds the plan and
 * applies its rules. The grid is only a view: an edit becomes a changed TParcelaBoleto, is checked
 * by m_logica and is followed by a full redraw, which also refreshes the totals. The caller fills
 * the input fields before showing the window and reads iCodCtr and parcelas once it is accepted.
 * Confirmar and Cancelar close it through fecha(); Escape and the window's close event are
 * answered with a notice.
 */
#include "receivables/FrmEdtParcelaBlt.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmEdtParcelaBlt);

namespace {

// Column positions in the grid, in the same order as the header labels set in the constructor; the
// two must change together.
enum { kParcelaEdtBlt, kBomParaEdtBlt, kValorEdtBlt, kNumDocEdtBlt };

QLabel* rotuloEdtParcelaBlt(QWidget* pai, const char* nome, const QString& texto)
{
    auto* l = cria<QLabel>(pai, nome);
    l->setText(texto);
    return l;
}

} // namespace

TFrmEdtParcelaBlt::TFrmEdtParcelaBlt(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmEdtParcelaBlt"));
    setWindowTitle(s("PARCELAS DO BOLETO"));
    // CustomizeWindowHint drops the default title bar buttons and the title hint brings back the
    // bar alone, so no close button is offered.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

    GrdParcelas = cria<QTableWidget>(this, "GrdParcelas");
    GrdParcelas->setColumnCount(4);
    GrdParcelas->setHorizontalHeaderLabels({s("Parcela"), s("Bom para"), s("Valor"), s("Número Doc.")});
    GrdParcelas->verticalHeader()->hide();
    GrdParcelas->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The widths are multiples of a digit's width, so they follow the font in use.
    const int m = GrdParcelas->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    GrdParcelas->setColumnWidth(kParcelaEdtBlt, 8 * m);
    GrdParcelas->setColumnWidth(kBomParaEdtBlt, 14 * m);
    GrdParcelas->setColumnWidth(kValorEdtBlt, 12 * m);
    GrdParcelas->horizontalHeader()->setStretchLastSection(true);
    LblTotal = rotuloEdtParcelaBlt(this, "LblTotal", s("Total do parcelamento:"));
    LblTotalValor = rotuloEdtParcelaBlt(this, "LblTotalValor", QString());
    LblLancado = rotuloEdtParcelaBlt(this, "LblLancado", s("Total lançado:"));
    LblLancadoValor = rotuloEdtParcelaBlt(this, "LblLancadoValor", QString());
    LblFalta = rotuloEdtParcelaBlt(this, "LblFalta", s("Faltando:"));
    LblFaltaValor = rotuloEdtParcelaBlt(this, "LblFaltaValor", QString());
    LblFalta->setStyleSheet(QStringLiteral("color: red;"));
    LblFaltaValor->setStyleSheet(QStringLiteral("color: red;"));
    for (QLabel* l : {LblTotalValor, LblLancadoValor, LblFaltaValor})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    BtnCancelar = cria<QPushButton>(this, "BtnCancelar");
    BtnCancelar->setText(s("Cancelar"));
    BtnRestaurar = cria<QPushButton>(this, "BtnRestaurar");
    BtnRestaurar->setText(s("Restaurar padrão"));
    BtnConfirmar = cria<QPushButton>(this, "BtnConfirmar");
    BtnConfirmar->setText(s("Confirmar"));
    BtnRelancar = cria<QPushButton>(this, "BtnRelancar");
    BtnRelancar->setText(s("Relançar em X dias"));
    // Buttons in a QDialog are auto-default otherwise, and Enter pressed while working in the grid
    // could click one of them.
    for (QPushButton* b : {BtnCancelar, BtnRestaurar, BtnConfirmar, BtnRelancar})
        b->setAutoDefault(false);

    auto* totais = new QGridLayout;
    totais->addWidget(LblTotal, 0, 0);
    totais->addWidget(LblTotalValor, 0, 1);
    totais->addWidget(LblLancado, 1, 0);
    totais->addWidget(LblLancadoValor, 1, 1);
    totais->addWidget(LblFalta, 2, 0);
    totais->addWidget(LblFaltaValor, 2, 1);
    totais->setColumnStretch(2, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnCancelar);
    botoes->addWidget(BtnRestaurar);
    botoes->addWidget(BtnRelancar);
    botoes->addStretch(1);
    botoes->addWidget(BtnConfirmar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrdParcelas, 1);
    lay->addLayout(totais);
    lay->addLayout(botoes);

    connect(GrdParcelas, &QTableWidget::cellChanged, this, &TFrmEdtParcelaBlt::celulaAlterada);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmEdtParcelaBlt::BtnCancelarClick);
    connect(BtnRestaurar, &QPushButton::clicked, this, &TFrmEdtParcelaBlt::BtnRestaurarClick);
    connect(BtnConfirmar, &QPushButton::clicked, this, &TFrmEdtParcelaBlt::BtnConfirmarClick);
    connect(BtnRelancar, &QPushButton::clicked, this, &TFrmEdtParcelaBlt::BtnRelancarClick);
    m_p.LigaPrevineFormHide(this);
    resize(560, 360);
}

void TFrmEdtParcelaBlt::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_bMostrado) // the plan is proposed once, not again when the window shows again
        FormShow();
    m_bMostrado = true;
}

void TFrmEdtParcelaBlt::FormShow()
{
    // Copied when the window is shown, not in the constructor, because the caller sets these
    // fields after creating it. GeraParcelas() comes last, as it works from them.
    m_logica.sNumDoc = sNumDoc;
    m_logica.iParcelas = iParcelas;
    m_logica.iCodCtr = iCodCtr;
    m_logica.dTotal = dTotal;
    m_logica.PrimeiraParcela = PrimeiraParcela;
    m_logica.GeraParcelas();
    mostraGrade();
}

void TFrmEdtParcelaBlt::mostraGrade()
{
    // Raised while the cells are written. Without it each setItem() would fire cellChanged, and
    // celulaAlterada() would start another redraw from inside this one.
    m_bPreenchendo = true;
    const int atual = GrdParcelas->currentRow();
    GrdParcelas->setRowCount(int(m_logica.parcelas.size()));
    for (int i = 0; i < m_logica.parcelas.size(); ++i) {
        const TParcelaBoleto& p = m_logica.parcelas.at(i);
        auto* parcela = new QTableWidgetItem(p.sParcela);
        // Only the instalment's label is read-only; the other three columns are the ones
        // celulaAlterada() handles.
        parcela->setFlags(parcela->flags() & ~Qt::ItemIsEditable);
        GrdParcelas->setItem(i, kParcelaEdtBlt, parcela);
        GrdParcelas->setItem(i, kBomParaEdtBlt, new QTableWidgetItem(Texto::DateToStr(p.bomPara)));
        auto* valor = new QTableWidgetItem(p.iValor.TextoSimples());
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GrdParcelas->setItem(i, kValorEdtBlt, valor);
        GrdParcelas->setItem(i, kNumDocEdtBlt, new QTableWidgetItem(p.sNumDoc));
    }
    // The plan may have become shorter, so the selection is restored only if its row still exists.
    if (atual >= 0 && atual < GrdParcelas->rowCount())
        GrdParcelas->setCurrentCell(atual, GrdParcelas->currentColumn());
    m_bPreenchendo = false;
    RecalcTotais();
}

void TFrmEdtParcelaBlt::celulaAlterada(int linha, int coluna)
{
    if (m_bPreenchendo || linha < 0 || linha >= m_logica.parcelas.size())
        return;
    // The edit is made on a copy, which replaces the stored instalment only if VerificaLinha()
    // accepts it.
    TParcelaBoleto p = m_logica.parcelas.at(linha);
    const QString texto = GrdParcelas->item(linha, coluna)->text().trimmed();
    if (coluna == kBomParaEdtBlt) {
        // Text that is no date in this form, such as "31/02/2030", gives an invalid QDate, which
        // VerificaLinha() then has to judge.
        p.bomPara = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    } else if (coluna == kValorEdtBlt) {
        double v = 0;
        // Text that is not a number becomes a zero amount here, not an error; VerificaLinha()
        // decides whether it may stay.
        p.iValor = Texto::LeNumero(texto, v) ? TCentavos::DeReais(v) : TCentavos();
    } else if (coluna == kNumDocEdtBlt) {
        p.sNumDoc = texto.left(30);
    }
    if (m_logica.VerificaLinha(p))
        m_logica.parcelas[linha] = p;
    mostraGrade(); // a refused edit goes back to what was there
}

void TFrmEdtParcelaBlt::RecalcTotais()
{
    // The three figures are taken from the plan and not from the cells' text.
    LblTotalValor->setText(m_logica.Total().Texto());
    LblLancadoValor->setText(m_logica.Lancado().Texto());
    LblFaltaValor->setText(m_logica.Falta().Texto());
}

void TFrmEdtParcelaBlt::BtnRestaurarClick()
{
    m_logica.RestauraPadrao();
    mostraGrade();
}

void TFrmEdtParcelaBlt::BtnRelancarClick()
{
    bool ok = false;
    const QString sDias = QInputDialog::getText(this, s("Informe de quantos em quantos dias"),
                                                s("Informe de quantos em quantos dias"), QLineEdit::Normal, QString(), &ok);
    // Only cancelling the prompt stops here. Whatever was typed, even nothing, goes to Relanca()
    // as text, and the grid is redrawn only if that returns true.
    if (!ok)
        return;
    if (m_logica.Relanca(sDias))
        mostraGrade();
}

void TFrmEdtParcelaBlt::BtnConfirmarClick()
{
    GrdParcelas->setCurrentIndex(QModelIndex()); // a pending edit is posted first
    RecalcTotais();
    try {
        // A false result or a database error leaves the window open, so the user can correct the
        // plan and confirm again.
        if (!m_logica.Confirma(bGravaPlano))
            return;
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    // Handed to the caller only after Confirma() has succeeded, with the code as m_logica holds it
    // by then.
    iCodCtr = m_logica.iCodCtr;
    parcelas = m_logica.parcelas;
    fecha(QDialog::Accepted);
}

void TFrmEdtParcelaBlt::BtnCancelarClick()
{
    if (!m_p.Mensagens().Pergunta(s("Deseja cancelar esse parcelamento?"), kPergunta))
        return;
    try {
        // Done before closing because it can fail in the database; the window then stays open and
        // parcelas is left alone.
        m_logica.Cancela();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    // Emptied so that the caller finds no instalments after a cancelled plan.
    parcelas.clear();
    fecha(QDialog::Rejected);
}

void TFrmEdtParcelaBlt::fecha(int resultado)
{
    // Must be set before done(): reject() and closeEvent() refuse to close while it is false.
    m_bFechando = true;
    done(resultado);
}

// Escape reaches a QDialog through reject(), so without this override it would close the window
// without the question and the Cancela() call of BtnCancelarClick().
void TFrmEdtParcelaBlt::reject()
{
    if (m_bFechando) {
        QDialog::reject();
        return;
    }
    m_p.Mensagens().Aviso(s("Utilize o botão cancelar ou o botão ok"), kAviso);
}

void TFrmEdtParcelaBlt::closeEvent(QCloseEvent* e)
{
    if (m_bFechando) {
        QDialog::closeEvent(e);
        return;
    }
    // Ignoring the event keeps the window open. QDialog's own handler, which would call reject(),
    // is not run, so the notice appears only once.
    e->ignore();
    m_p.Mensagens().Aviso(s("Utilize o botão cancelar ou o botão ok"), kAviso);
}
