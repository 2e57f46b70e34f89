/*
 * Runs two dialogs over one requisition: one ticks lines of the source document to add them, the
 * other records who took the goods and how much of each item. The keys are public members that the
 * constructors do not take, so each dialog loads its data on its first show. Grid rows match a
 * list by index (m_linhas, m_itens), and the handlers take keys and quantities from that list;
 * only a typed withdrawal is read back from a cell. Writes go through m_reqs, and the write-off
 * dialog also tracks unsaved edits, which done() offers to save.
 */
#include "purchasing/FrmReqProdJanelas.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmAddItemReq);
REGISTRA_JANELA(TFrmBaixaReqProd);

namespace {

// Hands back the same pointer with its own type, so a widget can be built, named and assigned to
// its field in one expression.
template <class W>
W* nomeadoReqJanelas(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Clears the editable flag, so in these grids the user can type only in cells built without this
// helper, such as the withdrawn quantity. The item has no owner until the caller gives it to
// setItem.
QTableWidgetItem* celulaReqJanelas(const QString& texto, bool bNumero)
{
    auto* c = new QTableWidgetItem(texto);
    c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    if (bNumero)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

// For display only: the text keeps two decimals, so 1.666 loses its third one. Code that needs the
// exact quantity must read the list.
QString qtdReqJanelas(double d) { return Texto::FormatFloat(s("#,##0.00"), d); }

} // namespace

// ---- TFrmAddItemReq ------------------------------------------------------------------------------

TFrmAddItemReq::TFrmAddItemReq(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_reqs(principal)
{
    setObjectName(s("FrmAddItemReq"));
    setWindowTitle(s("ADICIONAR ITEM NA REQUISIÇÃO"));
    auto* lay = new QVBoxLayout(this);
    LblNumero = nomeadoReqJanelas(new QLabel(this), "LblNumero");
    lay->addWidget(LblNumero);
    GrdItens = nomeadoReqJanelas(new QTableWidget(0, 6, this), "GrdItens");
    GrdItens->setHorizontalHeaderLabels({s("Sel."), s("Qtd."), s("Qtd. Req."), s("Un."), s("Código"), s("Descrição")});
    GrdItens->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    GrdItens->verticalHeader()->hide();
    lay->addWidget(GrdItens, 1);
    BitBtn1 = nomeadoReqJanelas(new QPushButton(s("Adicionar itens selecionados"), this), "BitBtn1");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // this one by accident.
    BitBtn1->setAutoDefault(false);
    auto* lb = new QHBoxLayout;
    lb->addStretch();
    lb->addWidget(BitBtn1);
    lay->addLayout(lb);
    resize(720, 420);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmAddItemReq::BitBtn1Click);
}

// A window can be shown more than once, and filling the grid again would drop the ticks already
// made, so only the first show loads. The keys must be set before it. If the requisition is not
// found the number stays blank, but the document lines are still listed.
void TFrmAddItemReq::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    const std::optional<ReqProd::TRequisicao> req = m_reqs.Le(iCodReq);
    LblNumero->setText(s("Itens da OS/ Venda Nº :") + (req ? QString::number(req->Numero()) : QString()));
    m_linhas = m_reqs.LinhasDocumento(iCodOs, iCodvnd);
    GrdItens->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        const ReqProd::TLinhaDoc& l = m_linhas.at(i);
        auto* sel = new QTableWidgetItem;
        // The flags leave out ItemIsEditable: the cell can be ticked but takes no text.
        sel->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        sel->setCheckState(Qt::Unchecked);
        GrdItens->setItem(i, 0, sel);
        GrdItens->setItem(i, 1, celulaReqJanelas(qtdReqJanelas(l.dQtd), true));
        GrdItens->setItem(i, 2, celulaReqJanelas(qtdReqJanelas(l.dRetirada), true));
        GrdItens->setItem(i, 3, celulaReqJanelas(l.sUnidade, false));
        GrdItens->setItem(i, 4, celulaReqJanelas(l.sCodigo, false));
        GrdItens->setItem(i, 5, celulaReqJanelas(l.sDescricao, false));
    }
}

// Works only after the first show, because m_linhas is empty until then and the result would be
// false. If a product is on several lines, only the first one is ticked.
bool TFrmAddItemReq::Marca(int iCodEst, bool bMarcado)
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas.at(i).iCodEst == iCodEst) {
            GrdItens->item(i, 0)->setCheckState(bMarcado ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    return false;
}

// Collects the product keys of the ticked rows by row index, so the grid must keep the order of
// m_linhas. With no tick it writes nothing and stays open.
void TFrmAddItemReq::BitBtn1Click()
{
    IMensagens& msg = m_p.Mensagens();
    QList<int> produtos;
    double dDisponivel = 0;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (GrdItens->item(i, 0)->checkState() == Qt::Checked) {
            produtos << m_linhas.at(i).iCodEst;
            // Adds up positive amounts only, so a line below zero cannot cancel another: 3 and -2
            // give 3, not 1. The sum decides only whether the dialog closes or a message is shown.
            if (m_linhas.at(i).Disponivel() > 0)
                dDisponivel += m_linhas.at(i).Disponivel();
        }
    if (produtos.isEmpty()) {
        msg.Informacao(s("Nenhum item selecionado na grade."), kInformacao);
        return;
    }
    m_reqs.AdicionaItens(iCodReq, produtos);
    if (dDisponivel > 0)
        accept();
    else
        msg.Informacao(s("Nenhum item selecionado na grade com quantidade disponível para ser requisitada."), kInformacao);
}

// ---- TFrmBaixaReqProd ----------------------------------------------------------------------------

TFrmBaixaReqProd::TFrmBaixaReqProd(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_reqs(principal)
{
    setObjectName(s("FrmBaixaReqProd"));
    setWindowTitle(s("BAIXA DA REQUISIÇÃO DE PRODUTOS"));
    auto* lay = new QVBoxLayout(this);
    auto* grpCab = new QGroupBox(s("REQUISIÇÃO"), this);
    auto* lc = new QGridLayout(grpCab);
    // Puts the caption in col and the value label in col + 1, which is why the calls below use
    // columns 0, 2 and 4. It returns the value label for the field that showEvent fills.
    auto rotulo = [&](const QString& t, const char* nome, int linha, int col) {
        lc->addWidget(new QLabel(t, grpCab), linha, col);
        auto* l = nomeadoReqJanelas(new QLabel(grpCab), nome);
        l->setMinimumWidth(90);
        lc->addWidget(l, linha, col + 1);
        return l;
    };
    LblCodReq = rotulo(s("Nº Requisição"), "LblCodReq", 0, 0);
    LblData = rotulo(s("Data"), "LblData", 0, 2);
    LblNumero = rotulo(s("Nº OS/ Venda"), "LblNumero", 0, 4);
    LblNomUsr = rotulo(s("Requerente"), "LblNomUsr", 1, 0);
    LblModelo = rotulo(s("Modelo"), "LblModelo", 1, 2);
    LblPlaca = rotulo(s("Placa"), "LblPlaca", 1, 4);
    lay->addWidget(grpCab);

    GrdItens = nomeadoReqJanelas(new QTableWidget(0, 5, this), "GrdItens");
    GrdItens->setHorizontalHeaderLabels({s("Qtd. Req."), s("Un."), s("Código"), s("Descrição"), s("Qtd. Retirada")});
    GrdItens->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    GrdItens->verticalHeader()->hide();
    lay->addWidget(GrdItens, 1);

    auto* lf = new QFormLayout;
    CmbRetPor = nomeadoReqJanelas(new QComboBox(this), "CmbRetPor");
    CmbRetPor->setMinimumWidth(260);
    lf->addRow(s("Retirada Por:"), CmbRetPor);
    MemObs = nomeadoReqJanelas(new QPlainTextEdit(this), "MemObs");
    MemObs->setMaximumHeight(60);
    lf->addRow(s("Observações"), MemObs);
    lay->addLayout(lf);
    BtnBaixar = nomeadoReqJanelas(new QPushButton(s("Baixar Requisição"), this), "BtnBaixar");
    BtnBaixar->setAutoDefault(false);
    auto* lb = new QHBoxLayout;
    lb->addStretch();
    lb->addWidget(BtnBaixar);
    lay->addLayout(lb);
    resize(760, 480);
    connect(BtnBaixar, &QPushButton::clicked, this, &TFrmBaixaReqProd::BtnBaixarClick);
    connect(GrdItens, &QTableWidget::cellChanged, this, &TFrmBaixaReqProd::GrdItensChanged);
    // setPlainText also emits textChanged, so text put in while loading must not count as an edit
    // by the user.
    connect(MemObs, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_carregando)
            m_alterada = true;
    });
}

// Loads header, staff list and items once, with m_carregando set throughout, because setItem and
// setPlainText fire the same signals as the user's edits. Without the flag, the handlers would run
// against a half-filled grid and mark the dialog as changed.
void TFrmBaixaReqProd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    m_carregando = true;
    const std::optional<ReqProd::TRequisicao> req = m_reqs.Le(iCodReq);
    if (req) {
        LblCodReq->setText(QString::number(req->iCodReq));
        LblData->setText(req->dataReq.toString(s("dd/MM/yyyy")));
        LblNumero->setText(QString::number(req->Numero()));
        LblNomUsr->setText(req->sNomUsrReq);
        LblModelo->setText(req->sVec);
        LblPlaca->setText(req->sPlaca);
        MemObs->setPlainText(req->sObs);
    }
    // The active staff, by nickname.
    CmbRetPor->addItem(QString());
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_APL_FUN, CM_NOM_FUN FROM TAB_CAD_FUN WHERE CM_DAT_DEM IS NULL "
                                                "AND CM_APL_FUN IS NOT NULL ORDER BY CM_APL_FUN"));
    while (q.next())
        CmbRetPor->addItem(q.value(0).toString().trimmed() + s(" - ") + q.value(1).toString().trimmed(), q.value(0).toString().trimmed());
    // findData gives -1 when the stored nickname is no longer among the active staff; max turns
    // that into 0, the blank first entry.
    if (req && !req->sRetPor.trimmed().isEmpty())
        CmbRetPor->setCurrentIndex(std::max(0, CmbRetPor->findData(req->sRetPor.trimmed())));
    m_itens = m_reqs.Itens(iCodReq);
    GrdItens->setRowCount(int(m_itens.size()));
    for (int i = 0; i < m_itens.size(); ++i) {
        const ReqProd::TItem& it = m_itens.at(i);
        GrdItens->setItem(i, 0, celulaReqJanelas(qtdReqJanelas(it.dReq), true));
        GrdItens->setItem(i, 1, celulaReqJanelas(it.sUnidade, false));
        GrdItens->setItem(i, 2, celulaReqJanelas(it.sCodigo, false));
        GrdItens->setItem(i, 3, celulaReqJanelas(it.sDescricao, false));
        // Built without celulaReqJanelas so that it stays editable; GrdItensChanged checks what is
        // typed here.
        auto* bax = new QTableWidgetItem(qtdReqJanelas(it.dBax));
        bax->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GrdItens->setItem(i, 4, bax);
    }
    m_carregando = false;
    m_alterada = false;
}

// Accepts a typed withdrawal into m_itens only when it is a number from zero up to the requested
// quantity. Whatever the outcome, the cell is then rewritten from the list, so a refused entry
// goes back to the last good value.
void TFrmBaixaReqProd::GrdItensChanged(int linha, int coluna)
{
    if (m_carregando || coluna != 4 || linha < 0 || linha >= m_itens.size())
        return;
    ReqProd::TItem& it = m_itens[linha];
    double d = 0;
    const QString sTexto = GrdItens->item(linha, coluna)->text().trimmed();
    // The 0.005 allows for the two-decimal display: a requested 1.666 is shown as 1.67, and typing
    // 1.67 passes because the limit is 1.671, while 1.68 is refused.
    if (!Texto::LeNumero(sTexto, d) || d < 0)
        m_p.Mensagens().Informacao(s("A quantidade baixada não pode ser menor que zero."), kInformacao);
    else if (d > it.dReq + 0.005)
        m_p.Mensagens().Informacao(s("A quantidade baixada não pode ser maior que a quantidade requisitada."), kInformacao);
    else {
        it.dBax = d;
        m_alterada = true;
    }
    // setText fires cellChanged again; the flag makes that nested call return at once instead of
    // validating the rewritten text.
    m_carregando = true;
    GrdItens->item(linha, coluna)->setText(qtdReqJanelas(it.dBax));
    m_carregando = false;
}

// Maps each item's iCodIteReq to its withdrawn quantity, including items nobody touched, which
// keep the value loaded from the requisition.
QMap<int, double> TFrmBaixaReqProd::retiradas() const
{
    QMap<int, double> r;
    for (const ReqProd::TItem& it : m_itens)
        r.insert(it.iCodIteReq, it.dBax);
    return r;
}

// When Baixa returns false the dialog stays open with the entries intact. m_baixada must be set
// before accept(), since accept() goes through done(), which would otherwise ask about saving
// edits that were just written.
void TFrmBaixaReqProd::BtnBaixarClick()
{
    if (!m_reqs.Baixa(iCodReq, CmbRetPor->currentData().toString(), MemObs->toPlainText(), retiradas()))
        return;
    m_baixada = true;
    m_p.Mensagens().Informacao(s("Requisição baixada com sucesso."), kInformacao);
    accept();
}

// Accepting, cancelling and closing the window all end here. After unsaved edits, answering yes
// saves without writing off, and a failed save returns early to keep the dialog open; answering no
// drops the edits and closes.
void TFrmBaixaReqProd::done(int r)
{
    if (!m_baixada && m_alterada) {
        if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações nos ítens da requisição?"), kPergunta)
            && !m_reqs.GravaRetiradas(iCodReq, MemObs->toPlainText(), retiradas()))
            return;
        m_alterada = false;
    }
    QDialog::done(r);
}
