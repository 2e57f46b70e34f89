/*
 * Shows recurring entries in a read-only grid, narrowed by one radio button, and deletes the
 * chosen entry. Filtra turns the checked button into the controller's sCodigo, lets the controller
 * refill Linhas, and copies those rows to the grid in the same order. BtnExcluirClick depends on
 * that order, because it hands the controller a grid row number, and it reloads the list after a
 * deletion.
 */
#include "payables/FrmCtrRecorrencia.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "payables/CtrRecorrencia.h"
#include "ui/Controles.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrRecorrencia);

namespace {

// The position is the button id, and 0 means no filter. Each text is also part of an object name
// and the source of the filter code, so rewording a caption changes all three.
const QStringList kFiltrosCR = {QStringLiteral("Todos"),     QStringLiteral("Semanal"),   QStringLiteral("Quinzenal"),
                                QStringLiteral("Mensal"),    QStringLiteral("Bimestral"), QStringLiteral("Trimestral"),
                                QStringLiteral("Semestral"), QStringLiteral("Anual")};

} // namespace

TFrmCtrRecorrencia::TFrmCtrRecorrencia(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_ctr(std::make_unique<TCtrRecorrencia>(principal))
{
    setObjectName(QStringLiteral("FrmCtrRecorrencia"));
    setWindowTitle(QStringLiteral("CONTROLE DE RECORRENCIAS"));
    m_p.LigaPrevineFormHide(this);
    auto* filtro = new QGroupBox(QStringLiteral("FILTRO"), this);
    auto* hf = new QHBoxLayout(filtro);
    RadFiltro = new QButtonGroup(this);
    RadFiltro->setObjectName(QStringLiteral("RadFiltro"));
    for (int i = 0; i < kFiltrosCR.size(); ++i) {
        auto* r = new QRadioButton(kFiltrosCR.at(i), filtro);
        r->setObjectName(QStringLiteral("Rad") + kFiltrosCR.at(i));
        r->setChecked(i == 0);
        // The explicit id ties the button to its place in kFiltrosCR; without it QButtonGroup
        // would assign negative ids.
        RadFiltro->addButton(r, i);
        hf->addWidget(r);
    }
    BtnExcluir = CriaBotao(this, "BtnExcluir", QStringLiteral("Excluir"));
    GrdRecorrencias = CriaGradeLeitura(this, "GrdRecorrencias",
                                       {QStringLiteral("Prox.\nVencimento"), QStringLiteral("Valor"), s("Recorrência"), s("Descrição"),
                                        QStringLiteral("Categoria"), QStringLiteral("Tipo"), QStringLiteral("Banco/Conta"),
                                        QStringLiteral("Receber de/ Pagar a\nTipo"), s("Receber de/ Pagar a\nDescrição")});
    GrdRecorrencias->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* topo = new QHBoxLayout;
    topo->addWidget(filtro, 1);
    topo->addWidget(BtnExcluir);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(GrdRecorrencias);
    resize(1000, 560);
    connect(RadFiltro, &QButtonGroup::idClicked, this, &TFrmCtrRecorrencia::Filtra);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmCtrRecorrencia::BtnExcluirClick);
    connect(GrdRecorrencias, &QTableWidget::cellDoubleClicked, this, &TFrmCtrRecorrencia::BtnExcluirClick);
}

TFrmCtrRecorrencia::~TFrmCtrRecorrencia() = default;

void TFrmCtrRecorrencia::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Runs at each show, so a reopened window rereads the list under the filter last chosen.
    Filtra();
}

void TFrmCtrRecorrencia::Filtra()
{
    const int id = RadFiltro->checkedId();
    // Id 3 gives "MENSAL"; id 0, or -1 when no button is checked, gives an empty code.
    m_ctr->sCodigo = id > 0 ? Texto::RemoveAcentos(kFiltrosCR.at(id)).toUpper() : QString();
    try {
        m_ctr->Filtra();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    const QList<TCtrRecorrencia::TLinha>& ls = m_ctr->Linhas;
    GrdRecorrencias->setRowCount(static_cast<int>(ls.size()));
    for (int i = 0; i < ls.size(); ++i) {
        const TCtrRecorrencia::TLinha& l = ls.at(i);
        // The order must match the grid's headers; an invalid date becomes a blank cell.
        const QStringList t{l.proxVenc.isValid() ? Texto::DateToStr(l.proxVenc) : QString(), l.valor.Texto(), l.sRecorrencia,
                            l.sDescricao, l.sCategoria, l.sTipo, l.sConta, l.sTipoOrig, l.sOrigDest};
        for (int k = 0; k < t.size(); ++k) {
            auto* it = new QTableWidgetItem(t.at(k));
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            // The grid takes ownership of the item and deletes the one it replaces.
            GrdRecorrencias->setItem(i, k, it);
        }
    }
}

void TFrmCtrRecorrencia::BtnExcluirClick()
{
    // An empty grid gives -1. With rows but no current one, currentRow() is -1 and qMax makes it
    // 0, the first row.
    const int l = GrdRecorrencias->rowCount() == 0 ? -1 : qMax(0, GrdRecorrencias->currentRow());
    try {
        if (m_ctr->Exclui(l))
            Filtra();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
}
