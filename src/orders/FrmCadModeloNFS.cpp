/*
 * Edits one printed-form model: its four boxes at the top and its fields in a grid. The
 * constructor loads both through m_modelo; a change to a grid number goes straight to celulaMudou,
 * which stores it or puts the old values back. The boxes follow another path: typing sets
 * m_bModeloAlterado, and BtnSalvarModeloClick checks and stores them, from the button or from done
 * when the window closes. m_bCarregando separates the grid's own filling from the user's edits.
 */
#include "orders/FrmCadModeloNFS.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadModeloNFS);

namespace {
// Grid columns, in the order of the header labels and of the items Recarrega appends. The three
// must change together, because celulaMudou finds the numbers by these positions.
enum { kDescricao, kManual, kTabela, kPreenchimento, kLinha, kColuna, kMaxCol };
} // namespace

TFrmCadModeloNFS::TFrmCadModeloNFS(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_modelo(principal)
{
    setObjectName(s("FrmCadModeloNFS"));
    setWindowTitle(s("Cadastro de Modelo de NFS (matricial)"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EdtNomMod = cria<QLineEdit>(this, "EdtNomMod");
    EdtNomMod->setMaxLength(40);
    EdtQtdLinSv = cria<QLineEdit>(this, "EdtQtdLinSv");
    EdtNumNF = cria<QLineEdit>(this, "EdtNumNF");
    EdtAlqIss = cria<QLineEdit>(this, "EdtAlqIss");
    form->addRow(s("Nome do modelo"), EdtNomMod);
    form->addRow(s("Qtd. de Linhas\nserviços no modelos"), EdtQtdLinSv);
    form->addRow(s("Número Atual"), EdtNumNF);
    form->addRow(s("Aliquota ISS"), EdtAlqIss);
    lay->addLayout(form);
    // textEdited comes from typing and not from setText, so filling the boxes in the constructor
    // does not mark the model as changed.
    for (QLineEdit* e : {EdtNomMod, EdtQtdLinSv, EdtNumNF, EdtAlqIss})
        connect(e, &QLineEdit::textEdited, this, [this] {
            m_bModeloAlterado = true;
            BtnSalvarModelo->setEnabled(true);
        });

    GrdCampos = cria<QTableView>(this, "GrdCampos");
    m_grade = new QStandardItemModel(0, 7, this);
    m_grade->setHorizontalHeaderLabels(
        {s("Descrição"), s("Manual"), s("Tabela"), s("Preenchimento"), s("Linha"), s("Coluna"), s("Maximo\nde colunas")});
    GrdCampos->setModel(m_grade);
    GrdCampos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdCampos->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdCampos->verticalHeader()->hide();
    GrdCampos->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(GrdCampos, 1);
    // itemChanged is also raised by changes made in code, so the flag keeps a reload from being
    // stored back cell by cell.
    connect(m_grade, &QStandardItemModel::itemChanged, this, [this](QStandardItem* it) {
        if (!m_bCarregando)
            celulaMudou(it->row());
    });

    auto* botoes = new QHBoxLayout;
    BtnNovoCampo = CriaBotao(this, "BtnNovoCampo", s("Novo Campo"));
    BtnEditarCampo = CriaBotao(this, "BtnEditarCampo", s("Editar Campo"));
    BtnExcluirCampo = CriaBotao(this, "BtnExcluirCampo", s("Excluir Campo"));
    BtnSalvarModelo = CriaBotao(this, "BtnSalvarModelo", s("Salvar modelo"));
    for (QPushButton* b : {BtnNovoCampo, BtnEditarCampo, BtnExcluirCampo, BtnSalvarModelo})
        botoes->addWidget(b);
    botoes->addStretch(1);
    lay->addLayout(botoes);
    connect(BtnNovoCampo, &QPushButton::clicked, this, &TFrmCadModeloNFS::BtnNovoCampoClick);
    connect(BtnEditarCampo, &QPushButton::clicked, this, &TFrmCadModeloNFS::BtnEditarCampoClick);
    connect(BtnExcluirCampo, &QPushButton::clicked, this, &TFrmCadModeloNFS::BtnExcluirCampoClick);
    connect(BtnSalvarModelo, &QPushButton::clicked, this, [this] { BtnSalvarModeloClick(); });

    try {
        m_modelo.GaranteModelo();
        const TModeloNFS::TModelo m = m_modelo.LeModelo();
        EdtNomMod->setText(m.sNome);
        EdtQtdLinSv->setText(QString::number(m.iQtdLinSv));
        EdtNumNF->setText(QString::number(m.iNumNF));
        // Kept apart from the box, which the user may overwrite, so that saving can hand over both
        // the new number and the earlier one. It stays -1 when loading fails before this point.
        m_iNumNFLido = m.iNumNFLido;
        EdtAlqIss->setText(Texto::FormatFloat(s("#0.00"), m.dAlqIss));
        Recarrega();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    BtnSalvarModelo->setEnabled(false);
    resize(820, 520);
}

// Rebuilds the grid from the stored fields. The rows are replaced, so the selection is lost and
// CampoSelecionado falls back to the first row afterwards.
void TFrmCadModeloNFS::Recarrega()
{
    m_bCarregando = true;
    m_grade->removeRows(0, m_grade->rowCount());
    for (const TModeloNFS::TCampo& c : m_modelo.Campos()) {
        QList<QStandardItem*> l;
        const auto leitura = [](const QString& t) {
            auto* it = new QStandardItem(t);
            it->setEditable(false);
            return it;
        };
        auto* desc = leitura(c.sDescricao);
        // The field's key travels with the row in the first cell; CampoSelecionado and celulaMudou
        // read it from there, so rows need not match any order of keys.
        desc->setData(c.iCod, Qt::UserRole);
        auto* manual = leitura(QString());
        // The tick is drawn from the CheckStateRole set below, but a click cannot change it
        // because the item is not checkable.
        manual->setCheckable(false);
        manual->setData(c.bManual ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        l << desc << manual << leitura(TModeloNFS::RotuloFonte(c.sTabela)) << leitura(c.sPreenchimento);
        for (int v : {c.iLinha, c.iColuna, c.iMaxCol}) {
            auto* it = new QStandardItem;
            // Stored as an int under EditRole, so the cell is edited as a number and celulaMudou
            // reads it back with toInt.
            it->setData(v, Qt::EditRole);
            l << it;
        }
        m_grade->appendRow(l);
    }
    m_bCarregando = false;
}

// Gives the key of the current row, or of the first row when none is current, so Edit and Delete
// act on the first field even without a click. An empty grid gives -1, which both callers refuse.
int TFrmCadModeloNFS::CampoSelecionado() const
{
    const QModelIndex i = GrdCampos->currentIndex();
    const int r = i.isValid() ? i.row() : (m_grade->rowCount() > 0 ? 0 : -1);
    return r < 0 ? -1 : m_grade->item(r, kDescricao)->data(Qt::UserRole).toInt();
}

// Starts from the stored field and replaces just its line, column and width, so Recusa judges the
// field as a whole while GravaPosicao writes those three numbers.
void TFrmCadModeloNFS::celulaMudou(int iLinha)
{
    const int iCod = m_grade->item(iLinha, kDescricao)->data(Qt::UserRole).toInt();
    TModeloNFS::TCampo c = m_modelo.LeCampo(iCod);
    c.iLinha = m_grade->item(iLinha, kLinha)->data(Qt::EditRole).toInt();
    c.iColuna = m_grade->item(iLinha, kColuna)->data(Qt::EditRole).toInt();
    c.iMaxCol = m_grade->item(iLinha, kMaxCol)->data(Qt::EditRole).toInt();
    const QString sRecusa = m_modelo.Recusa(c);
    try {
        if (sRecusa.isEmpty())
            m_modelo.GravaPosicao(iCod, c.iLinha, c.iColuna, c.iMaxCol);
        else
            m_p.Mensagens().Aviso(sRecusa, kAviso);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    // A refused number is still on screen; reloading brings the stored one back.
    if (!sRecusa.isEmpty())
        Recarrega();
}

// iCod -1 asks for a new field, any other value for that field. The reload follows whatever the
// window's result was, so the grid shows what is stored.
void TFrmCadModeloNFS::abreCampo(int iCod)
{
    Janelas::AbreModal(s("TFrmNovoCampoNFS"), m_p, this, {{"iCodModelo", TModeloNFS::kModelo}, {"iCodCampo", iCod}});
    Recarrega();
}

void TFrmCadModeloNFS::BtnNovoCampoClick() { abreCampo(-1); }

void TFrmCadModeloNFS::BtnEditarCampoClick()
{
    const int iCod = CampoSelecionado();
    if (iCod <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum item selecionado"), kAviso);
        return;
    }
    abreCampo(iCod);
}

void TFrmCadModeloNFS::BtnExcluirCampoClick()
{
    const int iCod = CampoSelecionado();
    if (iCod <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum item selecionado"), kAviso);
        return;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja excluir esse item?"), kPergunta))
        return;
    try {
        m_modelo.ExcluiCampo(iCod);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    Recarrega();
}

// Returns true when the boxes are stored or nothing was typed, and false when a value is refused
// or the database fails. done relies on this to decide whether the window may close.
bool TFrmCadModeloNFS::BtnSalvarModeloClick()
{
    if (!m_bModeloAlterado)
        return true;
    TModeloNFS::TModelo m;
    bool okQtd = false, okNum = false, okAlq = false;
    m.sNome = EdtNomMod->text().trimmed();
    m.iQtdLinSv = EdtQtdLinSv->text().trimmed().toInt(&okQtd);
    // An empty number or rate counts as 0, so its ok flag is raised by hand below. The line count
    // gets no such allowance: empty text fails toInt and is refused.
    m.iNumNF = EdtNumNF->text().trimmed().isEmpty() ? 0 : EdtNumNF->text().trimmed().toInt(&okNum);
    if (EdtNumNF->text().trimmed().isEmpty())
        okNum = true;
    m.dAlqIss = EdtAlqIss->text().trimmed().isEmpty() ? 0 : Texto::StrToFloat(EdtAlqIss->text(), &okAlq);
    if (EdtAlqIss->text().trimmed().isEmpty())
        okAlq = true;
    QString sRecusa;
    // The first box that fails gives the message. For example, 0 lines is refused here, and a rate
    // of 120 is refused by the last test, whose range is 0 to 100 inclusive.
    if (!okQtd || m.iQtdLinSv < 1)
        sRecusa = s("Informe a quantidade de linhas de serviços do modelo (1 ou mais).");
    else if (!okNum || m.iNumNF < 0)
        sRecusa = s("Informe o número atual da NFS (0 ou mais).");
    else if (!okAlq || m.dAlqIss < 0 || m.dAlqIss > 100)
        sRecusa = s("Informe a alíquota de ISS em percentual (de 0 a 100).");
    if (!sRecusa.isEmpty()) {
        m_p.Mensagens().Aviso(sRecusa, kAviso);
        return false;
    }
    m.iNumNFLido = m_iNumNFLido;
    try {
        m_modelo.GravaModelo(m);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    // Reached after a successful write: the number just stored becomes the earlier one for the
    // next save. After a failure the changed flag stays set, so another save or closing tries
    // again.
    m_iNumNFLido = m.iNumNF;
    m_bModeloAlterado = false;
    BtnSalvarModelo->setEnabled(false);
    return true;
}

// OK, Esc and the title bar's close box end up here in a QDialog, so this one override covers
// those ways out.
void TFrmCadModeloNFS::done(int r)
{
    // Closing saves what was typed, without asking; a box that does not hold a number keeps the
    // window open with its reason told.
    if (!BtnSalvarModeloClick())
        return;
    QDialog::done(r);
}
