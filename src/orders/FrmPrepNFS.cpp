/*
 * Shows the fields of the matrix invoice model in a two-column grid, lets their values be edited
 * and prints the order's invoice or the guide lines. Edits live in the grid until gravaValores
 * passes the changed ones to m_modelo, which is what gets printed and refreshed. For that reason
 * updating, printing and closing each start from or include that step. The order and customer
 * codes come in as properties and must be set before updating or printing. Database and printer
 * errors are caught in the handlers and shown as messages.
 */
#include "orders/FrmPrepNFS.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "ui/PrintGNRDialog.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPrepNFS);

namespace {
// These three names form the key of the remembered printer. The constructor and done must use the
// same ones, or the text saved on closing would not be found on the next opening.
const QString kJanela = QStringLiteral("frmprepnfs");
const QString kEdit = QStringLiteral("edtimpressora");
const QString kTipo = QStringLiteral("tedit");
} // namespace

TFrmPrepNFS::TFrmPrepNFS(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_modelo(principal)
{
    setObjectName(s("FrmPrepNFS"));
    setWindowTitle(s("Impressao da NFS (matricial)"));
    auto* lay = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(s("Impressora:"), this));
    EdtImpressora = cria<QLineEdit>(this, "EdtImpressora");
    linha->addWidget(EdtImpressora, 1);
    lay->addLayout(linha);
    auto* grp = new QGroupBox(s("Dados para impressão"), this);
    auto* lg = new QVBoxLayout(grp);
    GrdDados = cria<QTableView>(grp, "GrdDados");
    // Each row hides two values under Qt::UserRole: the field's code in column 0 and the last
    // stored value in column 1. gravaValores depends on both.
    m_grade = new QStandardItemModel(0, 2, this);
    m_grade->setHorizontalHeaderLabels({s("Descrição"), s("Valor")});
    GrdDados->setModel(m_grade);
    GrdDados->verticalHeader()->hide();
    GrdDados->horizontalHeader()->setStretchLastSection(true);
    lg->addWidget(GrdDados);
    lay->addWidget(grp, 1);
    auto* botoes = new QHBoxLayout;
    BtnAtualizar = CriaBotao(this, "BtnAtualizar", s("Atualizar Dados da Impressão"));
    BtnImprimir = CriaBotao(this, "BtnImprimir", s("Imprimir"));
    BtnLinhasGuia = CriaBotao(this, "BtnLinhasGuia", s("Imprimir linhas guia"));
    for (QPushButton* b : {BtnAtualizar, BtnImprimir, BtnLinhasGuia})
        botoes->addWidget(b);
    lay->addLayout(botoes);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmPrepNFS::BtnAtualizarClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmPrepNFS::BtnImprimirClick);
    connect(BtnLinhasGuia, &QPushButton::clicked, this, &TFrmPrepNFS::BtnLinhasGuiaClick);
    // EdtImpressora must exist by now, as the remembered text is put into it.
    m_p.setStorage(kJanela, kEdit, kTipo, s("Text"), EdtImpressora);
    resize(620, 420);
}

void TFrmPrepNFS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bMostrada)
        return;
    // Set before loading, so a later show event, such as on restoring the window, does not reload
    // the grid over typed values. This also holds when the first load failed.
    m_bMostrada = true;
    try {
        // A print needs the model; a shop that never opened the register gets the empty one.
        m_modelo.GaranteModelo();
        Recarrega();
    } catch (const TErroBanco& ex) {
        m_p.Mensagens().Erro(ex.Mensagem());
    }
}

// Rebuilds the grid from the model and drops any edit not yet stored, so callers run gravaValores
// first.
void TFrmPrepNFS::Recarrega()
{
    m_grade->removeRows(0, m_grade->rowCount());
    for (const TModeloNFS::TCampo& c : m_modelo.Campos(true)) {
        auto* d = new QStandardItem(c.sDescricao);
        d->setEditable(false);
        d->setData(c.iCod, Qt::UserRole);
        auto* v = new QStandardItem(c.sUltVal);
        v->setData(c.sUltVal, Qt::UserRole);
        m_grade->appendRow({d, v});
    }
}

// Stores just the rows whose text differs from the value kept under UserRole. Typing "12" over
// "10" writes "12" once; a second call finds them equal and skips the row.
void TFrmPrepNFS::gravaValores()
{
    for (int r = 0; r < m_grade->rowCount(); ++r) {
        QStandardItem* v = m_grade->item(r, 1);
        if (v->text() == v->data(Qt::UserRole).toString())
            continue;
        m_modelo.GravaValorManual(m_grade->item(r, 0)->data(Qt::UserRole).toInt(), v->text());
        // Updated after the write: if that throws, the row still counts as changed and is tried
        // again at the next call.
        v->setData(v->text(), Qt::UserRole);
    }
}

void TFrmPrepNFS::BtnAtualizarClick()
{
    try {
        // The order matters: typed values are stored, AtualizaDados works on the model, and then
        // the grid is rebuilt from it. The date passed is this station's, not the server's.
        gravaValores();
        m_modelo.AtualizaDados(iCodOs, QDate::currentDate());
        Recarrega();
    } catch (const TErroBanco& ex) {
        m_p.Mensagens().Erro(ex.Mensagem());
        return;
    }
    m_p.Mensagens().Informacao(s("Dados atualizados com sucesso."), kInformacao);
}

void TFrmPrepNFS::BtnImprimirClick()
{
    // Declared outside the try because the warning about services that did not fit is given after
    // printing. Both error paths return before it.
    TModeloNFS::TImpressao r;
    try {
        gravaValores();
        TPrintGNRDialog imp;
        imp.PortaPar = EdtImpressora->text().trimmed();
        r = m_modelo.Imprime(imp, iCodOs, icodCli);
    } catch (const TErroBanco& ex) {
        m_p.Mensagens().Erro(ex.Mensagem());
        return;
    } catch (const TErroImpressora& ex) {
        m_p.Mensagens().Erro(ex.Texto());
        return;
    }
    if (r.Cortado())
        m_p.Mensagens().Aviso(TModeloNFS::AvisoServicosCortados(r.iServicos, r.iCabem), kAviso);
}

void TFrmPrepNFS::BtnLinhasGuiaClick()
{
    try {
        TPrintGNRDialog imp;
        imp.PortaPar = EdtImpressora->text().trimmed();
        // Needs no order and no stored values, so the grid's edits are left alone and only printer
        // errors are expected here.
        TModeloNFS::ImprimeLinhasGuia(imp);
    } catch (const TErroImpressora& ex) {
        m_p.Mensagens().Erro(ex.Texto());
    }
}

// QDialog's accept and reject both end here, so the printer text and pending values are kept
// however the dialog is closed. A database error while storing the values is shown, but the window
// still closes.
void TFrmPrepNFS::done(int r)
{
    m_p.CadastraStorage(kJanela, kEdit, kTipo, s("Text"), EdtImpressora->text());
    try {
        gravaValores();
    } catch (const TErroBanco& ex) {
        m_p.Mensagens().Erro(ex.Mensagem());
    }
    QDialog::done(r);
}
