// "Incluir KIT" of the products and services tabs, and the four operations the kit picker calls
// on the open order window. Rules in TKitsOs.
#include "orders/AbaPecasOs.h"
#include "orders/AbaServicosOs.h"
#include "orders/FrmOs.h"
#include "orders/KitsOs.h"
#include "orders/Os.h"
#include "orders/PecOs.h"
#include "orders/SituacoesOs.h"
#include "orders/VisaoGeralOs.h"
#include "pickers/FrmAddKit.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QAction>
#include <QBoxLayout>
#include <QTableView>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// The box layout of `w`'s page that holds it, found from the page's own layout.
QBoxLayout* linhaDe(QLayout* raiz, QWidget* w)
{
    // Widget items answer layout() with null, so the recursion below passes null here often and
    // this test ends that branch.
    if (!raiz)
        return nullptr;
    // indexOf() sees direct items only, so a hit means this very layout holds the widget. If it is
    // not a box layout the cast gives null.
    if (raiz->indexOf(w) >= 0)
        return qobject_cast<QBoxLayout*>(raiz);
    for (int i = 0; i < raiz->count(); ++i)
        if (QBoxLayout* l = linhaDe(raiz->itemAt(i)->layout(), w))
            return l;
    return nullptr;
}

// The button goes in right after `vizinho`, at its index plus one. When no box layout holds that
// widget, the button is still created as a child of the tab but is not placed.
QPushButton* botaoKit(QWidget* aba, QWidget* vizinho, const char* nome)
{
    QPushButton* b = CriaBotao(aba, nome, s("Incluir &KIT"));
    b->setFocusPolicy(Qt::NoFocus);
    if (QBoxLayout* l = linhaDe(aba->layout(), vizinho))
        l->insertWidget(l->indexOf(vizinho) + 1, b);
    return b;
}

} // namespace

TKitsOs& TFrmOs::Kits()
{
    // Built on first use and then kept, so the callback is wired once and every caller shares the
    // same object.
    if (!m_kits) {
        m_kits = std::make_unique<TKitsOs>(m_p, m_os);
        m_kits->Alterou = [this](bool) {
            recarregaAbas();
            mostra();
            VisaoGeral->Recarrega();
        };
    }
    return *m_kits;
}

// Both tabs must already exist, since their widgets are used as the neighbours of the new buttons.
void TFrmOs::montaKits()
{
    BtnKitPc = botaoKit(TabProdutos, TabProdutos->ChkOculta, "BtnKitPc");
    BtnKitSv = botaoKit(TabServicos, TabServicos->Pesquisa(), "BtnKitSv");
    connect(BtnKitPc, &QPushButton::clicked, this, &TFrmOs::BtnkitClick);
    // The product-line menu's delivery of a part requested from the stock room.
    QAction* entregue = TabProdutos->PopupPecas->addAction(s("Marcar como Entregue (Retirado)"));
    entregue->setObjectName(QStringLiteral("MarcarcomoEntregue"));
    connect(entregue, &QAction::triggered, this, [this] {
        QTableView* grade = TabProdutos->Grade();
        const int linha = grade && grade->currentIndex().isValid() ? grade->currentIndex().row() : -1;
        // Without a current row both the row and the key are -1 and the status stays empty.
        // MarcaEntregue is called even then, and focaRecusa runs whatever it answers.
        const int pos = linha >= 0 ? TabProdutos->Modelo()->ChaveDe(linha) : -1;
        const QString status = pos > 0 ? TabProdutos->Logica().DevolveStatusSolicitacao(pos) : QString();
        if (Situacoes().MarcaEntregue(pos, int(TabProdutos->Logica().Linhas().size()), status,
                                      [this](const QString& c, const Janelas::Propriedades& p) { return abreAjudante(c, p); }))
            TabProdutos->Recarrega();
        focaRecusa();
    });
    connect(BtnKitSv, &QPushButton::clicked, this, &TFrmOs::BtnkitClick);
}

void TFrmOs::BtnkitClick()
{
    if (!m_os.TemOS())
        return;
    // Pending edits are saved before the kit rules are asked; if the save fails, the picker does
    // not open.
    if (m_os.Pendente() && !salvaComLinhas()) {
        mostra();
        return;
    }
    if (!Kits().PodeAbrir()) {
        focaRecusa();
        // Comes after focaRecusa so that on a blocked order the number field is the last to ask
        // for the focus.
        if (m_os.Bloqueada())
            focaNumero();
        mostra();
        return;
    }
    TFrmAddKit kit(m_p, this);
    kit.bOS = true;
    kit.iCodCtrVec = m_os.Valor(QStringLiteral("CM_CTR_VEC")).toInt();
    kit.EdtPesqVec->setText(m_os.Texto(QStringLiteral("CM_VEC")).trimmed());
    kit.ChkFiltroAplicSimples->setChecked(true);
    // The picker gets only the address of this local object, so it has to live until exec()
    // returns.
    TDestinoKitOs destino(Kits());
    kit.Destino = &destino;
    m_p.AlphaBlend(this, true);
    kit.exec();
    m_p.AlphaBlend(this, false);
    // The result of exec() is not looked at: the tabs are reloaded even when the picker was
    // cancelled.
    recarregaAbas();
    mostra();
}

// These four only forward to Kits(), the same object the picker reaches through TDestinoKitOs, so
// both routes follow the same rules.
void TFrmOs::IncluiItemKit(const QString& sQtd, const QString& sDescr, TCentavos dValor)
{
    Kits().IncluiItemKit(sQtd, sDescr, dValor);
}

void TFrmOs::IncluiItemKitCad(const QString& sQtd, int iCodEst, TCentavos dValor, bool bAtuVal)
{
    Kits().IncluiItemKitCad(sQtd, iCodEst, dValor, bAtuVal);
}

void TFrmOs::IncluiItemKitSv(const QString& sQtd, const QString& sDescr, TCentavos dValor)
{
    Kits().IncluiItemKitSv(sQtd, sDescr, dValor);
}

void TFrmOs::IncluiItemKitCadSv(const QString& sQtd, int iCodSv, TCentavos dValor, bool bAtuVal)
{
    Kits().IncluiItemKitCadSv(sQtd, iCodSv, dValor, bAtuVal);
}
