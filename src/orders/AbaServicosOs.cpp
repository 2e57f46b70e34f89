#include "orders/AbaServicosOs.h"

#include "orders/Os.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Grades.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace {

const QString kCodAbaServicosOs = QStringLiteral("CM_COD_SVS");
const QString kDesAbaServicosOs = QStringLiteral("CM_DES_SOS");
const QString kQtdAbaServicosOs = QStringLiteral("CM_QTD_SV");
const QString kVal = QStringLiteral("CM_VAL_SVS");
const QString kTotAbaServicosOs = QStringLiteral("CM_VAL_TOT");
const QString kLiq = QStringLiteral("CM_VAL_LIQ");
const QString kFun = QStringLiteral("CM_APL_FUN");
const QString kTip = QStringLiteral("CM_TIP_SV");
const QString kFor = QStringLiteral("FORNEC");

QString dinheiro(double v) { return Texto::FormatFloat(QStringLiteral("#,##0.00"), v); }

// What the code cell searches after a key: letters and digits, in capitals.
QString textoBusca(const QString& t)
{
    QString r;
    for (const QChar c : t)
        if (c.isLetterOrNumber())
            r += c.toUpper();
    return r;
}

// The description cell takes at most this many characters typed.
constexpr int kMaxDescricao = 49;

// Limits what is typed, not what the cell is given: a longer description stored before stays
// whole (a maximum length would cut it as the cell opens, and the cut text would be posted).
class TLimiteDigitado : public QValidator {
public:
    TLimiteDigitado(int iMax, QObject* pai) : QValidator(pai), m_max(iMax) {}
    State validate(QString& texto, int&) const override { return texto.size() <= m_max ? Acceptable : Invalid; }

private:
    int m_max;
};

// The combo's list again for the text typed, the text and caret kept, the list dropped down.
void recarregaLista(QComboBox* c, const QList<QPair<int, QString>>& itens, const QString& texto, int cursor)
{
    const QSignalBlocker bloqueio(c);
    c->clear();
    for (const auto& [cod, nome] : itens)
        c->addItem(nome, cod);
    c->setCurrentIndex(-1);
    c->setEditText(texto);
    if (c->lineEdit())
        c->lineEdit()->setCursorPosition(cursor);
}

} // namespace

// ---- model -------------------------------------------------------------------------------------

TModeloServicosOs::TModeloServicosOs(bool bTerceiro, QObject* pai) : QAbstractTableModel(pai), m_bTerceiro(bTerceiro)
{
    if (bTerceiro) {
        m_campos = {kCodAbaServicosOs, kDesAbaServicosOs, kQtdAbaServicosOs, kVal, kTotAbaServicosOs, kLiq, kFor};
        m_titulos = {s("Código"), s("Descrição"), s("Qtde"), s("Valor Unit."), s("Total"), s("Valor Líquido"), s("Fornecedor")};
        m_editaveis = {kDesAbaServicosOs, kQtdAbaServicosOs, kVal};
    } else {
        m_campos = {kCodAbaServicosOs, kDesAbaServicosOs, kQtdAbaServicosOs, kVal, kTotAbaServicosOs, kLiq, kFun, kTip};
        m_titulos = {s("Código"), s("Descrição"), s("Qtde"), s("Valor Unit."), s("Total"), s("Valor Líquido"), s("Profissional"),
                     s("Tipo")};
        m_editaveis = {kCodAbaServicosOs, kDesAbaServicosOs, kQtdAbaServicosOs, kVal, kFun, kTip};
    }
}

void TModeloServicosOs::Carrega(const QList<TLinhaSvOs>& linhas)
{
    // The same lines read again (a line typed is posted and its values come back while its
    // editor is still being closed): the rows change in place, the grid is not reset under it.
    bool mesmas = linhas.size() == m_linhas.size() && !linhas.isEmpty();
    for (int i = 0; mesmas && i < linhas.size(); ++i)
        mesmas = m_linhas.at(i).iCodSos == linhas.at(i).iCodSos || m_linhas.at(i).Nova();
    if (mesmas) {
        m_linhas = linhas;
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return;
    }
    beginResetModel();
    m_linhas = linhas;
    endResetModel();
}

void TModeloServicosOs::Acrescenta(const TLinhaSvOs& linha)
{
    beginInsertRows(QModelIndex(), m_linhas.size(), m_linhas.size());
    m_linhas.append(linha);
    endInsertRows();
}

void TModeloServicosOs::Atualiza(int i, const TLinhaSvOs& linha)
{
    if (i < 0 || i >= m_linhas.size())
        return;
    m_linhas[i] = linha;
    emit dataChanged(index(i, 0), index(i, columnCount() - 1));
}

int TModeloServicosOs::IndiceDe(int iCodSos) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas.at(i).iCodSos == iCodSos)
            return i;
    return -1;
}

int TModeloServicosOs::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : m_linhas.size(); }

int TModeloServicosOs::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : m_campos.size(); }

QVariant TModeloServicosOs::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_linhas.size() || (papel != Qt::DisplayRole && papel != Qt::EditRole))
        return {};
    const TLinhaSvOs& l = m_linhas.at(indice.row());
    const QString campo = m_campos.at(indice.column());
    if (campo == kCodAbaServicosOs)
        return l.sCodSvs;
    if (campo == kDesAbaServicosOs)
        return l.sDesSos;
    if (campo == kQtdAbaServicosOs)
        return l.vQtd.isNull() ? QString() : QString::number(l.vQtd.toInt());
    if (campo == kVal)
        return dinheiro(l.dValSvs);
    if (campo == kTotAbaServicosOs)
        return dinheiro(l.dValTot);
    if (campo == kLiq)
        return l.dValLiq.Texto();
    if (campo == kFun)
        return l.sAplFun;
    if (campo == kTip)
        return l.sTipSv;
    if (campo == kFor)
        return l.sFornec;
    return {};
}

QVariant TModeloServicosOs::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_titulos.size())
        return m_titulos.at(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

bool TModeloServicosOs::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    if (!indice.isValid() || !(flags(indice) & Qt::ItemIsEditable) || !Edita)
        return false;
    return Edita(indice.row(), m_campos.at(indice.column()), valor, papel);
}

Qt::ItemFlags TModeloServicosOs::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && m_editaveis.contains(m_campos.at(indice.column())))
        f |= Qt::ItemIsEditable;
    return f;
}

// ---- look-up cells -----------------------------------------------------------------------------

TDelegadoServicosOs::TDelegadoServicosOs(TSvcOs& logica, const TModeloServicosOs& modelo, QObject* pai)
    : QStyledItemDelegate(pai), m_sv(logica), m_modelo(modelo)
{
}

QWidget* TDelegadoServicosOs::createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    const QString campo = m_modelo.CampoDa(indice.column());
    TSvcOs* sv = &m_sv;
    if (campo == kCodAbaServicosOs || campo == kDesAbaServicosOs) {
        auto* c = new TComboAoAbrir(pai);
        c->setObjectName(campo == kCodAbaServicosOs ? QStringLiteral("DblookCodSv") : QStringLiteral("DblookcmbSvs"));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        const bool bCodigo = campo == kCodAbaServicosOs;
        if (bCodigo) {
            c->lineEdit()->setMaxLength(20);
            // The code takes only catalogue services: with none, the notice as the list drops
            // down, and the text goes.
            c->AoAbrir = [c, sv] {
                if (sv->AvisoCatalogoVazio())
                    c->clearEditText();
            };
        } else {
            c->lineEdit()->setValidator(new TLimiteDigitado(kMaxDescricao, c));
            // A line that already has a description is edited as free text; an empty one
            // searches the catalogue while it is typed.
            m_sv.bDescrSv = m_modelo.Linha(indice.row()).sDesSos.trimmed().isEmpty();
        }
        // The list drops down under the text as a completer's popup, which leaves the keys to
        // the text being typed (the combo's own popup would take them).
        auto* lista = new QCompleter(c->model(), c);
        lista->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        lista->setCaseSensitivity(Qt::CaseInsensitive);
        c->setCompleter(lista);
        connect(c->lineEdit(), &QLineEdit::textEdited, c, [c, lista, sv, bCodigo](const QString& t) {
            if (!bCodigo) {
                // Emptied, the description searches again.
                if (t.isEmpty())
                    sv->bDescrSv = true;
                if (!sv->bDescrSv || t.size() >= kMaxDescricao)
                    return;
            }
            const int cursor = c->lineEdit()->cursorPosition();
            const QString busca = bCodigo ? textoBusca(t) : t.toUpper();
            recarregaLista(c, bCodigo ? sv->ServicosPorCodigo(busca) : sv->ServicosPorNome(busca), busca, cursor);
            if (c->count() > 0 && c->isVisible())
                lista->complete();
        });
        return c;
    }
    if (campo == kFun) {
        auto* c = new TComboAoAbrir(pai);
        c->setObjectName(QStringLiteral("Dblookcmbfunc"));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        const QList<QPair<int, QString>> lista = m_sv.Profissionais();
        for (const auto& [cod, nome] : lista)
            c->addItem(nome, cod);
        c->AoAbrir = [sv, lista] { sv->AvisoSemProfissionais(lista); };
        return c;
    }
    if (campo == kTip) {
        auto* c = new QComboBox(pai);
        c->setObjectName(QStringLiteral("Dblookcmbtipsv"));
        c->addItems(m_sv.TiposServico());
        return c;
    }
    return QStyledItemDelegate::createEditor(pai, opcao, indice);
}

void TDelegadoServicosOs::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    if (auto* c = qobject_cast<QComboBox*>(editor)) {
        const QString texto = indice.data(Qt::EditRole).toString();
        const int i = c->findText(texto);
        if (c->isEditable()) {
            c->setCurrentIndex(i);
            c->setEditText(texto);
        } else {
            c->setCurrentIndex(i);
        }
        return;
    }
    QStyledItemDelegate::setEditorData(editor, indice);
}

void TDelegadoServicosOs::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const
{
    auto* c = qobject_cast<QComboBox*>(editor);
    if (!c) {
        QStyledItemDelegate::setModelData(editor, modelo, indice);
        return;
    }
    const QString campo = m_modelo.CampoDa(indice.column());
    const QString texto = c->currentText();
    if (texto == indice.data(Qt::EditRole).toString())
        return; // nothing changed: no post
    if (campo == kCodAbaServicosOs || campo == kDesAbaServicosOs) {
        // A row of the list picked (its text, as listed): the service; otherwise the typed text.
        const int i = c->currentIndex() >= 0 ? c->currentIndex() : c->findText(texto, Qt::MatchFixedString);
        if (i >= 0 && c->itemText(i) == texto && c->itemData(i).isValid()) {
            modelo->setData(indice, QVariantList{c->itemData(i), texto}, TModeloServicosOs::PapelEscolha);
            return;
        }
    }
    modelo->setData(indice, texto, Qt::EditRole);
}

void TGradeServicosOs::ConfirmaEdicao()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget* editor = QApplication::focusWidget();
    while (editor && editor->parentWidget() != viewport())
        editor = editor->parentWidget();
    if (!editor)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// ---- the tab -----------------------------------------------------------------------------------

TAbaServicosOs::TAbaServicosOs(TDMPrincipal& principal, TOs& os, bool bTerceiro, QWidget* pai)
    : QWidget(pai), m_p(principal), m_os(os), m_bTerceiro(bTerceiro), m_sv(principal, os)
{
    setObjectName(bTerceiro ? QStringLiteral("AbaServicosTerceiros") : QStringLiteral("AbaServicos"));
    // The finder and the register over the order window, dimmed while they are up.
    m_sv.AbrePesquisa = [this](const QString& svec, const QString& sPesq, bool bTerceiros) {
        return Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmPesqServGeral"), m_p, this, {{"svec", svec}, {"sPesq", sPesq}, {"bTerceiros", bTerceiros}});
    };

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);
    auto* caixa = cria<QLineEdit>(this, bTerceiro ? "EdtPesqSvTerc" : "EdtPesqSv");
    caixa->setText(QStringLiteral("QTDE * CODIGO"));
    connect(caixa, &QLineEdit::textEdited, caixa, [caixa](const QString& t) {
        const QString m = t.toUpper();
        if (m != t) {
            const int pos = caixa->cursorPosition();
            caixa->setText(m);
            caixa->setCursorPosition(pos);
        }
    });
    caixa->installEventFilter(this); // a click selects the text too
    topo->addWidget(new QLabel(s("Pesquisar:"), this));
    topo->addWidget(caixa, 1);

    auto* grade = cria<TGradeServicosOs>(this, bTerceiro ? "wwDBGrid3" : "dbgridSvsOS");
    auto* modelo = new TModeloServicosOs(bTerceiro, this);
    modelo->setObjectName(bTerceiro ? QStringLiteral("QrySvTerc") : QStringLiteral("QrySvsOS"));
    modelo->Edita = [this](int linha, const QString& campo, const QVariant& valor, int papel) { return edita(linha, campo, valor, papel); };
    grade->setModel(modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    grade->installEventFilter(this);
    LarguraPelosTitulos(grade, QStringLiteral("Descrição"));
    raiz->addWidget(grade, 1);

    auto* menu = new QMenu(this);
    auto* excluir = new QAction(s("Excluir serviço selecionado"), this);
    menu->addAction(excluir);
    connect(grade, &QWidget::customContextMenuRequested, menu, [menu, grade](const QPoint& p) { menu->popup(grade->viewport()->mapToGlobal(p)); });

    if (bTerceiro) {
        wwDBGrid3 = grade;
        QrySvTerc = modelo;
        EdtPesqSvTerc = caixa;
        PopSvTerc = menu;
        PopSvTerc->setObjectName(QStringLiteral("PopSvTerc"));
        MenuItem1 = excluir;
        MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
        connect(MenuItem1, &QAction::triggered, this, &TAbaServicosOs::MenuItem1Click);
        connect(EdtPesqSvTerc, &QLineEdit::returnPressed, this, &TAbaServicosOs::EdtPesqSvTercReturnPressed);
        connect(wwDBGrid3, &QAbstractItemView::doubleClicked, this, &TAbaServicosOs::wwDBGrid3DblClick);
        wwDBGrid3->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        btnCadSv = cria<QPushButton>(this, "btnCadSv");
        btnCadSv->setText(s("Cad. Serviços"));
        btnCadSv->setAutoDefault(false);
        connect(btnCadSv, &QPushButton::clicked, this, &TAbaServicosOs::btnCadSvClick);
        topo->addWidget(btnCadSv);
    } else {
        dbgridSvsOS = grade;
        QrySvsOS = modelo;
        EdtPesqSv = caixa;
        PopSvsOS = menu;
        PopSvsOS->setObjectName(QStringLiteral("PopSvsOS"));
        Btndelsvs = excluir;
        Btndelsvs->setObjectName(QStringLiteral("Btndelsvs"));
        connect(Btndelsvs, &QAction::triggered, this, &TAbaServicosOs::BtndelsvsClick);
        connect(EdtPesqSv, &QLineEdit::returnPressed, this, &TAbaServicosOs::EdtPesqSvReturnPressed);
        dbgridSvsOS->setItemDelegate(new TDelegadoServicosOs(m_sv, *QrySvsOS, dbgridSvsOS));
    }
    setTabOrder(caixa, grade);
    connect(qApp, &QApplication::focusChanged, this, &TAbaServicosOs::mudouFoco);
    Recarrega();
}

TAbaServicosOs::~TAbaServicosOs()
{
    // The grids go with the tab: no focus move during that is a user leaving them.
    disconnect(qApp, nullptr, this, nullptr);
}

void TAbaServicosOs::Recarrega()
{
    TGradeServicosOs* grade = Grade();
    const int atual = Modelo()->Linha(grade->currentIndex().row()).iCodSos;
    const int coluna = std::max(0, grade->currentIndex().column());
    Modelo()->Carrega(m_sv.Linhas(m_bTerceiro));
    const int i = atual > 0 ? Modelo()->IndiceDe(atual) : -1;
    if (Modelo()->rowCount() > 0)
        grade->setCurrentIndex(Modelo()->index(i >= 0 ? i : 0, coluna));
}

void TAbaServicosOs::FocaPesquisa()
{
    Pesquisa()->setFocus();
    Pesquisa()->selectAll();
}

void TAbaServicosOs::PesquisaGeral()
{
    m_os.sCampoFoco.clear();
    if (!m_sv.PesquisaGeral(m_bTerceiro)) {
        if (m_os.sCampoFoco == QLatin1String("EdtNumOS"))
            emit pedeFocoNumero();
        Recarrega();
        return;
    }
    aposAlterar();
}

void TAbaServicosOs::aposAlterar()
{
    Recarrega();
    emit alterou();
}

bool TAbaServicosOs::SaiDaGrade()
{
    Grade()->ConfirmaEdicao();
    if (!m_os.TemOS())
        return true;
    bool ok = true;
    // A line typed but not taken yet is posted once more; a blank one is simply dropped.
    for (const TLinhaSvOs& l : Modelo()->Linhas()) {
        if (!l.Nova() || (l.sDesSos.trimmed().isEmpty() && l.dValTot == 0))
            continue;
        TLinhaSvOs pendente = l;
        if (!m_sv.IniciaEdicao(pendente) || !m_sv.Posta(pendente))
            ok = false;
    }
    if (!ok)
        return false;
    m_sv.RemoveVazias();
    aposAlterar();
    return true;
}

// ---- cells -------------------------------------------------------------------------------------

bool TAbaServicosOs::edita(int linha, const QString& sCampo, const QVariant& valor, int papel)
{
    if (!m_os.TemOS() || linha < 0 || linha >= Modelo()->rowCount())
        return false;
    if (!m_os.PodeMudar()) {
        Recarrega();
        emit pedeFocoNumero();
        return false;
    }
    TLinhaSvOs l = Modelo()->Linha(linha);
    // The stored line against the one shown (another station's change refuses the edit).
    if (!m_sv.IniciaEdicao(l)) {
        Recarrega();
        emit alterou();
        return false;
    }
    const QString texto = valor.toString();
    if (sCampo == kQtdAbaServicosOs) {
        if (!m_sv.DefineQuantidade(l, texto))
            return false;
    } else if (sCampo == kVal) {
        if (!m_sv.DefineValor(l, texto))
            return false;
    } else if (sCampo == kCodAbaServicosOs || sCampo == kDesAbaServicosOs) {
        int iCodSv = 0;
        QString sEscolhido;
        if (papel == TModeloServicosOs::PapelEscolha) {
            const QVariantList v = valor.toList();
            iCodSv = v.value(0).toInt();
            sEscolhido = v.value(1).toString();
        } else if (sCampo == kCodAbaServicosOs) {
            // The code takes only catalogue services: the one typed in full, or nothing.
            const QString cod = texto.trimmed().toUpper();
            for (const auto& [c, nome] : m_sv.ServicosPorCodigo(cod))
                if (nome.trimmed() == cod)
                    iCodSv = c;
            if (iCodSv <= 0)
                return false;
        }
        if (sCampo == kCodAbaServicosOs) {
            if (!m_sv.EscolheServico(l, iCodSv))
                return false;
        } else if (iCodSv > 0) {
            l.sDesSos = sEscolhido;
            if (!m_sv.EscolheDescricao(l, iCodSv))
                return false;
        } else {
            l.sDesSos = texto.left(120);
        }
    } else if (sCampo == kFun) {
        m_sv.DefineProfissional(l, texto);
    } else if (sCampo == kTip) {
        l.sTipSv = texto.trimmed();
    } else {
        return false;
    }
    if (!m_sv.Posta(l)) {
        // Refused: a new line stays as typed, for the user to put right or to post again.
        if (l.Nova()) {
            Modelo()->Atualiza(linha, l);
            return false;
        }
        Recarrega();
        return false;
    }
    // The posted line (a new one now with its key) stays the current one through the reload.
    Modelo()->Atualiza(linha, l);
    aposAlterar();
    return true;
}

void TAbaServicosOs::InsereLinha()
{
    if (m_bTerceiro) {
        m_sv.RecusaInsercaoTerceiro();
        FocaPesquisa();
        return;
    }
    if (!m_os.TemOS())
        return;
    const int pendente = Modelo()->IndiceDe(0);
    if (pendente >= 0) {
        // The line being typed is not taken yet: no second one, the user goes back to it.
        Grade()->setCurrentIndex(Modelo()->index(pendente, std::max(0, Grade()->currentIndex().column())));
        return;
    }
    const int atual = Grade()->currentIndex().row();
    const TLinhaSvOs linhaAtual = Modelo()->Linha(atual);
    if (!m_sv.PodeInserir(atual >= 0 ? &linhaAtual : nullptr)) {
        Recarrega(); // another station's lines, when that was the refusal
        return;
    }
    Modelo()->Acrescenta(m_sv.NovaLinha(false));
    const QModelIndex novo = Modelo()->index(Modelo()->rowCount() - 1, Modelo()->ColunaDe(kCodAbaServicosOs));
    Grade()->setCurrentIndex(novo);
    Grade()->setFocus();
}

// ---- search ------------------------------------------------------------------------------------

void TAbaServicosOs::EdtPesqSvReturnPressed() { pesquisa(); }

void TAbaServicosOs::EdtPesqSvTercReturnPressed() { pesquisa(); }

void TAbaServicosOs::pesquisa()
{
    const QString texto = Pesquisa()->text();
    const TSvcOs::TPesquisa r = m_bTerceiro ? m_sv.PesquisaSVTerc(texto) : m_sv.PesquisaSV(texto);
    switch (r) {
    case TSvcOs::TPesquisa::Parada:
        // A blank box stops quietly; otherwise the order refused the change.
        if (!texto.trimmed().isEmpty())
            emit pedeFocoNumero();
        break;
    case TSvcOs::TPesquisa::Recusada:
        FocaPesquisa();
        break;
    case TSvcOs::TPesquisa::Nenhum:
        Pesquisa()->selectAll();
        break;
    case TSvcOs::TPesquisa::Incluido:
        aposAlterar();
        FocaPesquisa();
        break;
    case TSvcOs::TPesquisa::Lista:
        aposAlterar();
        break;
    }
}

// ---- menu items and buttons --------------------------------------------------------------------

void TAbaServicosOs::BtndelsvsClick() { exclui(); }

void TAbaServicosOs::MenuItem1Click() { exclui(); }

void TAbaServicosOs::exclui()
{
    const int i = Grade()->currentIndex().row();
    if (i < 0 || Modelo()->rowCount() == 0)
        return;
    const TLinhaSvOs l = Modelo()->Linha(i);
    if (l.Nova()) {
        Recarrega(); // a line never taken: it only leaves the grid
        return;
    }
    if (m_sv.ExcluiLinha(l.iCodSos))
        aposAlterar();
}

void TAbaServicosOs::btnCadSvClick()
{
    if (!m_p.TemAutorizacao(33))
        return;
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmCadsv"), m_p, this);
}

void TAbaServicosOs::wwDBGrid3DblClick() { InsereLinha(); }

// ---- focus and keys ----------------------------------------------------------------------------

bool TAbaServicosOs::naGrade(const QWidget* w) const
{
    return w && (w == Grade() || Grade()->isAncestorOf(w));
}

void TAbaServicosOs::mudouFoco(QWidget* antes, QWidget* agora)
{
    // Only moves inside the order window count: a message box or a dialog closing hands the
    // focus back without the user entering anything again.
    if (!antes || !agora || antes->window() != window() || agora->window() != window())
        return;
    if (naGrade(agora) && !naGrade(antes)) {
        if (!m_os.TemOS())
            return;
        if (!m_os.PodeMudar() || !m_sv.EntraGrade())
            emit pedeFocoNumero();
    } else if (agora == Pesquisa() && antes != Pesquisa()) {
        if (!m_sv.EntraGrade())
            emit pedeFocoNumero();
        else
            QTimer::singleShot(0, Pesquisa(), &QLineEdit::selectAll); // after the click placed the caret
    } else if (naGrade(antes) && !naGrade(agora)) {
        SaiDaGrade();
    }
}

bool TAbaServicosOs::eventFilter(QObject* o, QEvent* e)
{
    if (o == Pesquisa() && e->type() == QEvent::MouseButtonRelease && Pesquisa()->hasFocus())
        Pesquisa()->selectAll();
    if (o == Grade() && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool ultima = Grade()->currentIndex().row() >= Modelo()->rowCount() - 1;
        if (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Down && ultima && k->modifiers() == Qt::NoModifier)) {
            InsereLinha();
            return true;
        }
        // Typing into an empty own grid starts its first line, and the key goes on into the cell.
        if (!m_bTerceiro && Modelo()->rowCount() == 0 && !k->text().trimmed().isEmpty() && k->text().at(0).isPrint())
            InsereLinha();
    }
    return QWidget::eventFilter(o, e);
}
