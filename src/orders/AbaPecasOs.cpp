#include "orders/AbaPecasOs.h"

#include "orders/Os.h"
#include "context/DMPrincipal.h"
#include "ui/Grades.h"
#include "ui/ModeloConsulta.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace {

const QString kQtd = QStringLiteral("CM_QTD_POS");
const QString kCod = QStringLiteral("CM_COD_PEC");
const QString kUnid = QStringLiteral("CM_UNI_PEC");
const QString kDes = QStringLiteral("CM_DES_PEC");
const QString kVendedor = QStringLiteral("CM_APL_FUN");
const QString kUni = QStringLiteral("CM_VAL_UNI");
const QString kTot = QStringLiteral("CM_VAL_TOT");
const QString kRev = QStringLiteral("CM_TEM_REV");
const QString kChaveAbaPecasOs = QStringLiteral("CM_COD_POS");
const QString kFormAbaPecasOs = QStringLiteral("FrmOS");

bool dentroDe(const QWidget* w, const QWidget* alvo)
{
    // Across windows too: a look-up list's popup belongs to its cell.
    for (; w; w = w->parentWidget())
        if (w == alvo)
            return true;
    return false;
}

bool numero(const QString& campo) { return campo == kQtd || campo == kUni || campo == kTot; }

} // namespace

// ---- model ---------------------------------------------------------------------------------------

TModeloPecasOs::TModeloPecasOs(TPecOs& pecas, bool bLivre, QObject* pai) : QAbstractTableModel(pai), m_pc(pecas), m_livre(bLivre) {}

const QStringList& TModeloPecasOs::Campos()
{
    static const QStringList campos{kQtd, kCod, kUnid, kDes, kVendedor, kUni, kTot, kRev};
    return campos;
}

int TModeloPecasOs::rowCount(const QModelIndex& pai) const
{
    if (pai.isValid())
        return 0;
    return int(m_pc.Linhas().size()) + (m_livre && bLinhaNova ? 1 : 0);
}

int TModeloPecasOs::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(Campos().size()); }

int TModeloPecasOs::ChaveDe(int iLinha) const
{
    return iLinha >= 0 && iLinha < m_pc.Linhas().size() ? m_pc.Linhas().at(iLinha).value(kChaveAbaPecasOs).toInt() : -1;
}

int TModeloPecasOs::LinhaDe(int iCodPos) const
{
    if (iCodPos < 0)
        return m_livre && bLinhaNova ? int(m_pc.Linhas().size()) : -1;
    return m_pc.IndiceDe(iCodPos);
}

bool TModeloPecasOs::linhaEmEdicao(int iLinha) const
{
    if (!m_pc.Editando())
        return false;
    if (m_pc.Nova())
        return iLinha == m_pc.Linhas().size();
    return iLinha < m_pc.Linhas().size() && ChaveDe(iLinha) == m_pc.Valor(kChaveAbaPecasOs).toInt();
}

QVariant TModeloPecasOs::valor(int iLinha, const QString& sCampo) const
{
    if (linhaEmEdicao(iLinha))
        return m_pc.Valor(sCampo);
    if (iLinha >= 0 && iLinha < m_pc.Linhas().size())
        return m_pc.Linhas().at(iLinha).value(sCampo);
    return {};
}

QVariant TModeloPecasOs::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const QString campo = Campos().value(indice.column());
    const int linha = indice.row();
    if (papel == PapelStatus)
        return linha < m_pc.Linhas().size() ? m_pc.Linhas().at(linha).value(QStringLiteral("STATUS")) : QVariant();
    if (papel == Qt::DisplayRole || papel == Qt::EditRole) {
        const QVariant v = valor(linha, campo);
        if (campo == kRev)
            return {};
        if (v.isNull() || (numero(campo) && v.toString().isEmpty()))
            return QString();
        // The line being typed shows its quantity as typed, so a refusal of its decimals shows
        // them.
        if (campo == kQtd)
            return Texto::FloatToStr(linhaEmEdicao(linha) ? v.toDouble() : Texto::RoundTo2(v.toDouble(), -3));
        if (campo == kUni || campo == kTot)
            return Texto::FormatFloat(papel == Qt::DisplayRole ? QStringLiteral("#,##0.00") : QStringLiteral("#0.00"), v.toDouble());
        return v.toString().trimmed();
    }
    if (papel == Qt::CheckStateRole && campo == kRev)
        return valor(linha, campo).toString().trimmed() == QLatin1String("S") ? Qt::Checked : Qt::Unchecked;
    if (papel == Qt::TextAlignmentRole && numero(campo))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (campo == kQtd && (papel == Qt::BackgroundRole || papel == Qt::ForegroundRole)) {
        if (papel == Qt::ForegroundRole)
            return QColor(Qt::black);
        const QString st = data(indice, PapelStatus).toString();
        if (st == QLatin1String("SOLICITADO"))
            return QColor(Qt::yellow);
        if (st == QLatin1String("ENTREGUE"))
            return QColor(Qt::green);
        return QColor(Qt::white);
    }
    return {};
}

QVariant TModeloPecasOs::headerData(int secao, Qt::Orientation o, int papel) const
{
    static const QStringList titulos{QStringLiteral("Qtde."),    s("Código"),
                                     QStringLiteral("Unid."),    s("Descrição dos PRODUTOS"),
                                     QStringLiteral("Vendedor"), QStringLiteral("Valor Unit."),
                                     QStringLiteral("Total"),    QStringLiteral("R")};
    if (o == Qt::Horizontal && papel == Qt::DisplayRole)
        return titulos.value(secao);
    return QAbstractTableModel::headerData(secao, o, papel);
}

Qt::ItemFlags TModeloPecasOs::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    const QString campo = Campos().value(indice.column());
    if (campo == kTot || campo == kRev)
        return f;
    if (!m_livre) {
        // Registered products only: what the line is stays as the search box made it.
        const bool editavel = (campo == kQtd && bAltQtd) || (campo == kUni && bAltValor) || campo == kVendedor;
        return editavel ? f | Qt::ItemIsEditable : f;
    }
    return f | Qt::ItemIsEditable;
}

bool TModeloPecasOs::poeEmEdicao(int iLinha)
{
    if (linhaEmEdicao(iLinha))
        return true;
    const int antes = int(m_pc.Linhas().size());
    const bool ok = iLinha >= m_pc.Linhas().size() ? m_pc.Insere(ChaveDe(antes - 1)) : m_pc.Edita(ChaveDe(iLinha));
    if (!ok)
        return false;
    // A line saved on the way may have changed the lines.
    if (m_pc.Linhas().size() != antes)
        Atualiza();
    return true;
}

bool TModeloPecasOs::PreparaLista(int iLinha)
{
    const int antes = int(m_pc.Linhas().size());
    // A line already in edit stays the one the list fills.
    const bool ok = m_pc.AntesDaLista(ChaveDe(iLinha));
    if (m_pc.Linhas().size() != antes)
        Atualiza();
    else if (iLinha >= 0 && iLinha < rowCount())
        emit dataChanged(index(iLinha, 0), index(iLinha, columnCount() - 1));
    if (!ok)
        emit recusou();
    return ok;
}

bool TModeloPecasOs::setData(const QModelIndex& indice, const QVariant& v, int papel)
{
    if (!indice.isValid())
        return false;
    const QString campo = Campos().value(indice.column());
    if (papel == PapelProduto) {
        if (!poeEmEdicao(indice.row())) {
            emit recusou();
            return false;
        }
        const bool ok = m_pc.EscolheProduto(v.toInt(), campo == kDes);
        Atualiza();
        emit escolheu(ok);
        return ok;
    }
    if (papel != Qt::EditRole || !(flags(indice) & Qt::ItemIsEditable))
        return false;
    const QString texto = v.toString().trimmed();
    QVariant novo = texto;
    // A number as typed in the Brazilian form; no number, or one its column cannot keep, is
    // refused with its notice.
    if (numero(campo) && !m_pc.LeCelula(campo, texto, novo))
        return false;
    // An unchanged cell left behind does not put its line in edit.
    if (!linhaEmEdicao(indice.row()) && data(indice, Qt::EditRole).toString() == texto)
        return true;
    if (!poeEmEdicao(indice.row())) {
        emit recusou();
        return false;
    }
    m_pc.Define(campo, novo);
    const int linha = LinhaDe(m_pc.Nova() ? -1 : m_pc.Valor(kChaveAbaPecasOs).toInt());
    if (linha >= 0)
        emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    return true;
}

void TModeloPecasOs::Atualiza()
{
    beginResetModel();
    endResetModel();
}

// ---- look-up cells -------------------------------------------------------------------------------

TCaixaBuscaProduto::TCaixaBuscaProduto(TPecOs& pecas, bool bDescricao, QWidget* pai) : QComboBox(pai), m_pc(pecas), m_descricao(bDescricao)
{
    setObjectName(bDescricao ? QStringLiteral("Dblookcmbpcos") : QStringLiteral("Dblkcod"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    m_lista = new TModeloConsulta(this);
    auto* vista = new QTableView(this);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->verticalHeader()->hide();
    vista->horizontalHeader()->setStretchLastSection(true);
    setModel(m_lista);
    setView(vista);
    // While typing, the list drops down under the text as a completer's popup, which leaves the
    // keys to the text (the box's own popup would take them).
    m_completa = new QCompleter(m_lista, this);
    m_completa->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completa->setCaseSensitivity(Qt::CaseInsensitive);
    auto* listaCompleta = new QTableView;
    listaCompleta->setSelectionBehavior(QAbstractItemView::SelectRows);
    listaCompleta->verticalHeader()->hide();
    listaCompleta->horizontalHeader()->setStretchLastSection(true);
    m_completa->setPopup(listaCompleta);
    setCompleter(m_completa);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& texto) {
        // Typing into an emptied description searches again; a described line is free text.
        if (texto.isEmpty())
            m_pc.bDescrPc = true;
        if (m_descricao && !m_pc.bDescrPc)
            return;
        if (AntesDaLista && !AntesDaLista())
            return;
        Busca(texto);
        if (m_lista->rowCount() > 0 && isVisible())
            m_completa->complete();
    });
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int linha) {
        escolhe(m_lista->Campo(linha, QStringLiteral("CM_COD_EST")));
    });
    connect(m_completa, qOverload<const QModelIndex&>(&QCompleter::activated), this, [this](const QModelIndex& i) {
        escolhe(i.sibling(i.row(), m_lista->Coluna(QStringLiteral("CM_COD_EST"))).data());
    });
}

void TCaixaBuscaProduto::escolhe(const QVariant& iCodEst)
{
    if (iCodEst.isNull())
        return;
    iCodEstEscolhido = iCodEst.toInt();
    hidePopup();
    m_completa->popup()->hide();
    emit escolhido();
}

void TCaixaBuscaProduto::Busca(const QString& sTexto)
{
    const QString texto = sTexto.toUpper();
    // The key just typed counts only when it is a letter or a digit.
    const QString busca = texto.isEmpty() ? texto : TPecOs::TextoBusca(texto.chopped(1), texto.back());
    QString chave;
    if (m_descricao) {
        m_pc.ListaDescricoes(*m_lista, busca);
        chave = QStringLiteral("CM_DES_PROD");
    } else {
        QString tipo = TipoCodigo ? TipoCodigo() : QString();
        m_pc.ListaCodigos(*m_lista, tipo, busca);
        chave = m_pc.ChaveCodigo();
    }
    setModelColumn(qMax(0, m_lista->Coluna(chave)));
    m_completa->setCompletionColumn(qMax(0, m_lista->Coluna(chave)));
    setCurrentIndex(-1);
    setEditText(texto);
    lineEdit()->setCursorPosition(int(texto.size()));
}

void TCaixaBuscaProduto::showPopup()
{
    // Told once, as the code list drops down, not on every key typed.
    if (!m_descricao && m_pc.AvisoCadastroVazio())
        clearEditText();
    if (AntesDaLista && !AntesDaLista())
        return;
    QComboBox::showPopup();
}

// ---- editors -------------------------------------------------------------------------------------

void TCaixaVendedor::showPopup()
{
    if (AntesDaLista && !AntesDaLista())
        return;
    QComboBox::showPopup();
}

TDelegadoPecasOs::TDelegadoPecasOs(TPecOs& pecas, bool bLivre, QObject* pai) : QStyledItemDelegate(pai), m_pc(pecas), m_livre(bLivre) {}

QWidget* TDelegadoPecasOs::createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    const QString campo = TModeloPecasOs::Campos().value(indice.column());
    auto* modelo = qobject_cast<TModeloPecasOs*>(const_cast<QAbstractItemModel*>(indice.model()));
    auto* eu = const_cast<TDelegadoPecasOs*>(this);
    if (m_livre && modelo && (campo == kCod || campo == kDes)) {
        auto* caixa = new TCaixaBuscaProduto(m_pc, campo == kDes, pai);
        caixa->TipoCodigo = TipoCodigo;
        const int linha = indice.row();
        caixa->AntesDaLista = [modelo, linha] { return modelo->PreparaLista(linha); };
        // Entering the description cell: an empty description is searched while typing.
        if (campo == kDes)
            m_pc.bDescrPc = indice.data(Qt::EditRole).toString().trimmed().isEmpty();
        if (campo == kDes)
            caixa->lineEdit()->setMaxLength(m_pc.TamanhoTexto(campo));
        // The pick saves the line and shows the lines again, which closes the cell.
        connect(caixa, &TCaixaBuscaProduto::escolhido, eu, [eu, caixa] {
            emit eu->commitData(caixa);
        });
        return caixa;
    }
    if (campo == kVendedor) {
        // The sellers read again on entering; the line made ready (a new one on an empty list,
        // its quantity 1 when empty and positive when negative) before the list drops down.
        auto* cmb = new TCaixaVendedor(pai);
        cmb->setObjectName(QStringLiteral("DbCmbVendedor"));
        const QStringList vendedores = m_pc.Vendedores();
        cmb->addItems(vendedores);
        TPecOs* pc = &m_pc;
        const int linha = indice.row();
        cmb->AntesDaLista = [pc, vendedores, modelo, linha] {
            return pc->AvisoSemVendedores(vendedores) && (!modelo || modelo->PreparaLista(linha));
        };
        return cmb;
    }
    auto* e = new QLineEdit(pai);
    e->setObjectName(QStringLiteral("EdtCelula"));
    if (numero(campo))
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else
        e->setMaxLength(m_pc.TamanhoTexto(campo));
    (void)opcao;
    return e;
}

void TDelegadoPecasOs::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    const QString texto = indice.data(Qt::EditRole).toString();
    if (auto* caixa = qobject_cast<TCaixaBuscaProduto*>(editor)) {
        // Only when it opens: afterwards the box holds what is being typed for its list.
        if (!caixa->property("iniciada").toBool()) {
            caixa->setProperty("iniciada", true);
            caixa->setEditText(texto);
        }
        return;
    }
    if (auto* cmb = qobject_cast<QComboBox*>(editor)) {
        cmb->setCurrentIndex(qMax(0, cmb->findText(texto.trimmed())));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, indice);
}

void TDelegadoPecasOs::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const
{
    if (auto* caixa = qobject_cast<TCaixaBuscaProduto*>(editor)) {
        if (caixa->iCodEstEscolhido > 0) {
            const int chave = caixa->iCodEstEscolhido;
            caixa->iCodEstEscolhido = -1;
            modelo->setData(indice, chave, TModeloPecasOs::PapelProduto);
        } else if (caixa->objectName() == QLatin1String("Dblookcmbpcos")) {
            // A description typed over the list is the line's own text.
            modelo->setData(indice, caixa->currentText(), Qt::EditRole);
        }
        return;
    }
    if (auto* cmb = qobject_cast<QComboBox*>(editor)) {
        modelo->setData(indice, cmb->currentText().trimmed(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, modelo, indice);
}

void TDelegadoPecasOs::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    if (TModeloPecasOs::Campos().value(indice.column()) != kQtd)
        return;
    const QString st = indice.data(TModeloPecasOs::PapelStatus).toString();
    if ((st == QLatin1String("SOLICITADO") || st == QLatin1String("ENTREGUE")) &&
        (opcao->state & (QStyle::State_Selected | QStyle::State_HasFocus))) {
        opcao->palette.setColor(QPalette::Highlight, Qt::blue);
        opcao->palette.setColor(QPalette::HighlightedText, Qt::white);
        opcao->backgroundBrush = QBrush(Qt::blue);
        opcao->palette.setColor(QPalette::Text, Qt::white);
    }
}

// ---- grid ----------------------------------------------------------------------------------------

void TGradePecasOs::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint dica)
{
    TGradeCadastro::closeEditor(editor, dica);
    if (dica == QAbstractItemDelegate::SubmitModelCache)
        emit enter(currentIndex());
}

void TGradePecasOs::keyPressEvent(QKeyEvent* e)
{
    if (model() && model()->rowCount() == 0 && !e->text().isEmpty()) {
        emit teclaSemLinhas();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() != QAbstractItemView::EditingState) {
        emit enter(currentIndex());
        return;
    }
    TGradeCadastro::keyPressEvent(e);
}

// ---- the page ------------------------------------------------------------------------------------

TAbaPecasOs::TAbaPecasOs(TDMPrincipal& principal, TOs& os, QWidget* pai) : QWidget(pai), m_p(principal), m_os(os), m_pc(principal, os)
{
    setObjectName(QStringLiteral("AbaPecasOs"));
    m_pc.pai = this;
    m_pc.LeDireitos();
    m_pc.DesbloqueiaOS = [this] {
        if (m_os.DesbloqueiaOS)
            m_os.DesbloqueiaOS();
    };
    if (!m_os.AtualizaPrecosProdutos) {
        m_ligouPrecos = true;
        // Repriced, or a repricing rolled back with its refused save: the lines shown again.
        const auto mostraPrecos = [this](void (TPecOs::*passo)()) {
            return [this, passo] {
                (m_pc.*passo)();
                mostra();
                emit alterou();
            };
        };
        m_os.AtualizaPrecosProdutos = mostraPrecos(&TPecOs::AtuValPc);
        m_os.PrecosDesfeitos = mostraPrecos(&TPecOs::Abre);
    }
    m_p.AbreCfgGer();
    bPcEstq = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_PEC_EST")));
    const bool bTipVal = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_PED_TIP_VAL")));
    m_localAuto = m_p.QryCfgGer.Texto(QStringLiteral("CM_TIP_LOCAL")).trimmed() == QLatin1String("AT");

    LblPesq = new QLabel(QStringLiteral("<F11> Pesquisar:"), this);
    LblPesq->setObjectName(QStringLiteral("LblPesq"));
    EdtPesq = new QLineEdit(QStringLiteral("QTDE * CODIGO"), this);
    EdtPesq->setObjectName(QStringLiteral("EdtPesq"));
    LblPesq->setBuddy(EdtPesq);
    LblPesquisa = new QLabel(s("Pesquisar na grade por código de:"), this);
    LblPesquisa->setObjectName(QStringLiteral("LblPesquisa"));
    CmbPesquisa = new QComboBox(this);
    CmbPesquisa->setObjectName(QStringLiteral("CmbPesquisa"));
    CmbPesquisa->addItems({QStringLiteral("Loja"), QStringLiteral("Fabricante"), QStringLiteral("Montadora")});
    LblValores = new QLabel(QStringLiteral("Valor:"), this);
    LblValores->setObjectName(QStringLiteral("LblValores"));
    DbCmbValores = new QComboBox(this);
    DbCmbValores->setObjectName(QStringLiteral("DbCmbValores"));
    DbCmbValores->addItems({QStringLiteral("Venda"), QStringLiteral("Venda 2")});
    LblValores->setVisible(bTipVal);
    DbCmbValores->setVisible(bTipVal);
    ChkOculta = new QCheckBox(QStringLiteral("Ocultar Vendedor"), this);
    ChkOculta->setObjectName(QStringLiteral("ChkOculta"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(LblPesq);
    topo->addWidget(EdtPesq, 1);
    topo->addWidget(LblPesquisa);
    topo->addWidget(CmbPesquisa);
    topo->addWidget(LblValores);
    topo->addWidget(DbCmbValores);
    topo->addWidget(ChkOculta);

    m_modelo = new TModeloPecasOs(m_pc, !bPcEstq, this);
    m_modelo->bAltQtd = m_pc.bAltQtdPc;
    m_modelo->bAltValor = m_pc.bAltValorPc;
    auto* delegado = new TDelegadoPecasOs(m_pc, !bPcEstq, this);
    delegado->TipoCodigo = [this] { return CmbPesquisa->currentText(); };
    auto criaGrade = [this](const char* nome) {
        auto* g = new TGradePecasOs(this);
        g->setObjectName(QString::fromLatin1(nome));
        g->setSelectionBehavior(QAbstractItemView::SelectItems);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                           QAbstractItemView::SelectedClicked);
        g->verticalHeader()->hide();
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        return g;
    };
    Dbgridpecas = criaGrade("Dbgridpecas");
    DbGridEstoque = criaGrade("DbGridEstoque");
    TGradePecasOs* grade = Grade();
    (bPcEstq ? Dbgridpecas : DbGridEstoque)->hide();
    grade->setModel(m_modelo);
    grade->setItemDelegate(delegado);
    LarguraPelosTitulos(grade, s("Descrição dos PRODUTOS"));

    LblLocalizacao = new QLabel(this);
    LblLocalizacao->setObjectName(QStringLiteral("LblLocalizacao"));

    PopupPecas = new QMenu(this);
    PopupPecas->setObjectName(QStringLiteral("PopupPecas"));
    auto item = [this](const QString& texto, const char* nome, void (TAbaPecasOs::*slot)()) {
        QAction* a = PopupPecas->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    AlterarQuantidade = item(QStringLiteral("Alterar Quantidade"), "AlterarQuantidade", &TAbaPecasOs::AlterarQuantidadeClick);
    AlterarValorUnitario = item(s("Alterar Valor Unitário"), "AlterarValorUnitario", &TAbaPecasOs::AlterarValorUnitarioClick);
    Excluirprodutoselecionado =
        item(QStringLiteral("Excluir produto selecionado"), "Excluirprodutoselecionado", &TAbaPecasOs::ExcluirprodutoselecionadoClick);
    PopupPecas->addSeparator();
    Detalharprodutos = item(QStringLiteral("Detalhar produtos"), "Detalharprodutos", &TAbaPecasOs::DetalharprodutosClick);
    Localizacaonoestoque = item(s("Localização no estoque"), "Localizacaonoestoque", &TAbaPecasOs::LocalizacaonoestoqueClick);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(Dbgridpecas, 1);
    lay->addWidget(DbGridEstoque, 1);
    lay->addWidget(LblLocalizacao);

    connect(EdtPesq, &QLineEdit::returnPressed, this, &TAbaPecasOs::EdtPesqReturnPressed);
    connect(EdtPesq, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const int pos = EdtPesq->cursorPosition();
        EdtPesq->setText(texto.toUpper());
        EdtPesq->setCursorPosition(pos);
    });
    EdtPesq->installEventFilter(this);
    connect(DbCmbValores, qOverload<int>(&QComboBox::activated), this, &TAbaPecasOs::DbCmbValoresChange);
    connect(ChkOculta, &QCheckBox::toggled, this, &TAbaPecasOs::ChkOcultaClick);
    connect(grade, &TGradePecasOs::enter, this, &TAbaPecasOs::GradeEnterKey);
    connect(grade, &QWidget::customContextMenuRequested, this, &TAbaPecasOs::GradeContextPopup);
    connect(grade->selectionModel(), &QItemSelectionModel::currentChanged, this, &TAbaPecasOs::GradeColExit);
    if (bPcEstq) {
        // A double click there gives its notice; typing starts a cell.
        grade->setEditTriggers(grade->editTriggers() & ~QAbstractItemView::DoubleClicked);
        connect(grade, &TGradePecasOs::teclaSemLinhas, this, &TAbaPecasOs::GradeKeyPress);
        connect(grade, &QAbstractItemView::doubleClicked, this, &TAbaPecasOs::GradeDblClick);
    }
    connect(m_modelo, &TModeloPecasOs::recusou, this, [this] {
        // A refusal may have read the lines again (another station changed them).
        mostra();
        focaRecusa();
    });
    connect(m_modelo, &TModeloPecasOs::escolheu, this, &TAbaPecasOs::aposAcao);
    connect(qApp, &QApplication::focusChanged, this, &TAbaPecasOs::focoMudou);

    ChkOcultaClick();
    Recarrega();
}

TAbaPecasOs::~TAbaPecasOs()
{
    // Focus moves while the controls go; this page no longer answers them.
    disconnect(qApp, nullptr, this, nullptr);
    if (m_ligouPrecos) {
        m_os.AtualizaPrecosProdutos = nullptr;
        m_os.PrecosDesfeitos = nullptr;
    }
    // The grids' editors reach into the lines; they go first.
    delete Dbgridpecas;
    delete DbGridEstoque;
    Dbgridpecas = DbGridEstoque = nullptr;
}

int TAbaPecasOs::chaveAtual() const
{
    const QModelIndex i = Grade()->currentIndex();
    return i.isValid() ? m_modelo->ChaveDe(i.row()) : -1;
}

void TAbaPecasOs::mostra() { mostraEm(m_pc.Editando() && m_pc.Nova() ? -1 : chaveAtual(), Grade()->currentIndex().column()); }

void TAbaPecasOs::mostraEm(int iCodPos, int iColuna)
{
    if (!Grade())
        return;
    m_mostrando = true;
    m_modelo->bLinhaNova = m_os.TemOS();
    m_modelo->Atualiza();
    int linha = m_modelo->LinhaDe(iCodPos);
    if (linha < 0)
        linha = m_modelo->rowCount() - 1;
    if (linha >= 0)
        Grade()->setCurrentIndex(m_modelo->index(linha, qMax(0, iColuna)));
    ChkOcultaClick();
    m_mostrando = false;
    mostraLocalizacao();
}

void TAbaPecasOs::mostraValores()
{
    const QSignalBlocker b(DbCmbValores);
    DbCmbValores->setEnabled(m_os.TemOS());
    if (m_os.TemOS())
        DbCmbValores->setCurrentIndex(m_os.Texto(QStringLiteral("CM_TIP_VRJ")).trimmed() == QLatin1String("S") ? 1 : 0);
}

void TAbaPecasOs::mostraLocalizacao()
{
    const int i = m_pc.IndiceDe(chaveAtual());
    LblLocalizacao->setText(
        i < 0 ? QString()
              : m_pc.Linhas().at(i).value(m_localAuto ? QStringLiteral("LOCALAUTO") : QStringLiteral("LOCALMANUAL")).toString().trimmed());
}

void TAbaPecasOs::aposAcao(bool bAlterou)
{
    mostra();
    focaRecusa();
    if (bAlterou)
        emit alterou();
}

void TAbaPecasOs::focaRecusa()
{
    const QString foco = m_pc.sCampoFoco;
    m_pc.sCampoFoco.clear();
    if (foco == QLatin1String("EdtNumOS")) {
        emit pedeFocoNumero();
    } else if (foco == QLatin1String("EdtPesq")) {
        FocaPesquisa();
    } else if (foco == kQtd) {
        const int linha = m_modelo->LinhaDe(m_pc.Nova() ? -1 : m_pc.Valor(kChaveAbaPecasOs).toInt());
        if (linha >= 0) {
            m_mostrando = true;
            Grade()->setCurrentIndex(m_modelo->index(linha, TModeloPecasOs::ColunaDe(kQtd)));
            m_mostrando = false;
        }
        Grade()->setFocus();
    }
}

// ---- what the window calls -------------------------------------------------------------------------

void TAbaPecasOs::Recarrega()
{
    m_pc.Abre();
    mostraValores();
    mostraEm(m_pc.Linhas().isEmpty() ? -1 : m_modelo->ChaveDe(0), 0);
}

void TAbaPecasOs::FocaPesquisa()
{
    EdtPesq->setFocus();
    EdtPesq->selectAll();
}

void TAbaPecasOs::PesquisaGeral()
{
    Grade()->ConfirmaEdicao();
    m_ocupado = true;
    m_pc.PesquisaGeral();
    m_ocupado = false;
    aposAcao();
}

bool TAbaPecasOs::SaiDaGrade()
{
    Grade()->ConfirmaEdicao();
    m_ocupado = true;
    const bool ok = m_pc.SaiDaGrade();
    m_ocupado = false;
    mostra();
    if (!ok) {
        focaRecusa();
        return false;
    }
    emit alterou();
    return true;
}

void TAbaPecasOs::LeConfiguracoes()
{
    // The budget window keeps its own settings, and its price list is the budget's column only.
    const bool orc = m_os.EhOrcamento();
    const QString form = orc ? QStringLiteral("FrmNovoSvOrc") : kFormAbaPecasOs;
    const QVariant valores =
        orc ? QVariant()
            : m_p.RecuperaStorage(form, DbCmbValores->objectName(), QStringLiteral("tdbcombobox"), QStringLiteral("ItemIndex"));
    if (valores.isValid() && valores.toInt() >= 0 && valores.toInt() < DbCmbValores->count()) {
        const QSignalBlocker b(DbCmbValores);
        DbCmbValores->setCurrentIndex(valores.toInt());
    }
    const QVariant pesquisa =
        m_p.RecuperaStorage(form, CmbPesquisa->objectName(), QStringLiteral("tcombobox"), QStringLiteral("ItemIndex"));
    if (pesquisa.isValid() && pesquisa.toInt() >= 0 && pesquisa.toInt() < CmbPesquisa->count())
        CmbPesquisa->setCurrentIndex(pesquisa.toInt());
    const QVariant oculta = m_p.RecuperaStorage(form, ChkOculta->objectName(), QStringLiteral("tcheckbox"), QStringLiteral("Checked"));
    if (oculta.isValid())
        ChkOculta->setChecked(oculta.toBool());
}

void TAbaPecasOs::GravaConfiguracoes()
{
    const bool orc = m_os.EhOrcamento();
    const QString form = orc ? QStringLiteral("FrmNovoSvOrc") : kFormAbaPecasOs;
    if (!orc)
        m_p.CadastraStorage(form, DbCmbValores->objectName(), QStringLiteral("tdbcombobox"), QStringLiteral("ItemIndex"),
                            QString::number(DbCmbValores->currentIndex()));
    m_p.CadastraStorage(form, CmbPesquisa->objectName(), QStringLiteral("tcombobox"), QStringLiteral("ItemIndex"),
                        QString::number(CmbPesquisa->currentIndex()));
    m_p.CadastraStorage(form, ChkOculta->objectName(), QStringLiteral("tcheckbox"), QStringLiteral("Checked"),
                        Texto::BooleanToString(ChkOculta->isChecked()));
}

// ---- controls -------------------------------------------------------------------------------------

void TAbaPecasOs::EdtPesqReturnPressed()
{
    m_ocupado = true;
    m_pc.Pesquisa(EdtPesq->text());
    m_ocupado = false;
    aposAcao();
}

void TAbaPecasOs::EdtPesqEnter()
{
    m_ocupado = true;
    const bool ok = m_pc.EntraGrade();
    m_ocupado = false;
    if (!ok) {
        focaRecusa();
        return;
    }
    EdtPesq->selectAll();
}

void TAbaPecasOs::DbCmbValoresChange(int iIndice)
{
    m_ocupado = true;
    const bool ok = m_os.DefineCampo(QStringLiteral("CM_TIP_VRJ"), iIndice == 1 ? QStringLiteral("S") : QStringLiteral("N"));
    m_ocupado = false;
    // Refused (a closed order): the box shows the order's table again.
    if (!ok)
        mostraValores();
    emit alterou();
}

void TAbaPecasOs::ChkOcultaClick()
{
    const int col = TModeloPecasOs::ColunaDe(kVendedor);
    for (QTableView* g : {static_cast<QTableView*>(Dbgridpecas), static_cast<QTableView*>(DbGridEstoque)})
        if (g)
            g->setColumnHidden(col, ChkOculta->isChecked());
}

void TAbaPecasOs::GradeEnter()
{
    m_ocupado = true;
    const bool ok = m_pc.EntraGrade();
    m_ocupado = false;
    if (!ok)
        focaRecusa();
}

void TAbaPecasOs::GradeKeyPress()
{
    m_pc.AvisoGradeEstoque(false);
    focaRecusa();
}

void TAbaPecasOs::GradeDblClick()
{
    m_pc.AvisoGradeEstoque(true);
    focaRecusa();
}

void TAbaPecasOs::GradeEnterKey(const QModelIndex& indice)
{
    const QString campo = TModeloPecasOs::Campos().value(indice.column());
    if ((campo != kQtd && campo != kUni) || !m_pc.Editando())
        return;
    m_ocupado = true;
    const bool ok = m_pc.Salva();
    m_ocupado = false;
    aposAcao(ok);
}

void TAbaPecasOs::GradeColExit(const QModelIndex& atual, const QModelIndex& anterior)
{
    if (m_mostrando || m_ocupado || !anterior.isValid() || !m_pc.Editando())
        return mostraLocalizacao();
    const int chaveAlvo = m_modelo->ChaveDe(atual.row());
    bool salvou = false, ok = true;
    m_ocupado = true;
    if (atual.row() != anterior.row()) {
        // Another row: the line being typed is saved, as the grid posts it.
        ok = m_pc.Salva();
        salvou = ok;
    } else if (!bPcEstq && atual.column() != anterior.column()) {
        const QString campo = TModeloPecasOs::Campos().value(anterior.column());
        ok = m_pc.SaiDaColuna(campo, m_modelo->data(anterior, Qt::EditRole).toString());
        salvou = ok && !m_pc.Editando();
    }
    m_ocupado = false;
    if (!ok) {
        // Refused: the grid stays on the line being typed.
        mostra();
        focaRecusa();
        return;
    }
    if (salvou) {
        mostraEm(chaveAlvo, atual.column());
        emit alterou();
    }
    mostraLocalizacao();
}

void TAbaPecasOs::GradeContextPopup(const QPoint& pos)
{
    // Nothing to act on without a line.
    if (m_pc.Linhas().isEmpty())
        return;
    PopupPecas->popup(Grade()->viewport()->mapToGlobal(pos));
}

// A menu command on the current line: the cell being typed handed over first, the lines shown again
// afterwards.
void TAbaPecasOs::comando(const std::function<bool()>& acao)
{
    Grade()->ConfirmaEdicao();
    m_ocupado = true;
    const bool ok = acao();
    m_ocupado = false;
    aposAcao(ok);
}

void TAbaPecasOs::AlterarQuantidadeClick()
{
    comando([this] { return m_pc.AlteraQuantidade(chaveAtual()); });
}

void TAbaPecasOs::AlterarValorUnitarioClick()
{
    comando([this] { return m_pc.AlteraValorUnitario(chaveAtual()); });
}

void TAbaPecasOs::ExcluirprodutoselecionadoClick()
{
    comando([this] { return m_pc.Exclui(chaveAtual()); });
}

void TAbaPecasOs::DetalharprodutosClick()
{
    comando([this] { return m_pc.DetalharProdutos(chaveAtual()); });
}

void TAbaPecasOs::LocalizacaonoestoqueClick() { m_pc.LocalizacaoNoEstoque(chaveAtual()); }

bool TAbaPecasOs::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdtPesq && e->type() == QEvent::MouseButtonRelease)
        EdtPesq->selectAll();
    return QWidget::eventFilter(o, e);
}

void TAbaPecasOs::focoMudou(QWidget* antes, QWidget* agora)
{
    // A menu or a list dropping down is no leaving of the grid.
    if (m_ocupado || !agora || !isVisible() || agora->window()->windowType() == Qt::Popup)
        return;
    QWidget* grade = Grade();
    const bool naGrade = dentroDe(agora, grade), vinhaDaGrade = dentroDe(antes, grade);
    if (naGrade && !vinhaDaGrade) {
        GradeEnter();
    } else if (vinhaDaGrade && !naGrade && dentroDe(agora, window())) {
        // Leaving the grid for another control of the window.
        SaiDaGrade();
    }
    if (agora == EdtPesq && antes != EdtPesq)
        EdtPesqEnter();
}
