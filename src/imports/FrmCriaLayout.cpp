#include "imports/FrmCriaLayout.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "ui/DelegadosGrade.h"
#include "ui/FrmCadastro.h"
#include "ui/Grades.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCriaLayout);

namespace {

const QString kTabelaProdutos = QStringLiteral("PROD");

struct TTipoLayout {
    const char* codigo;
    const char* lista;  // caption in the layout list
    const char* painel; // choice in the new-layout panel
};
const TTipoLayout kTipos[] = {
    {"XLS", "Arquivo excel (*.xls)", "Arquivo excel (*.xls)"},
    {"CSV", "Arquivo texto (*.txt , *.csv) separado por ; (pontos e virgulas)", "Arquivo separado por \" ; \" (*.CSV)"},
    {"SPC", "Arquivo texto (*.txt) separado por espaços", "Arquivo texto separado por espaços"},
};

// Only the list's captions are shown: the list is not typed into.
class TModeloLeitura : public TModeloCadastro {
public:
    using TModeloCadastro::TModeloCadastro;
    Qt::ItemFlags flags(const QModelIndex& indice) const override
    {
        return TModeloCadastro::flags(indice) & ~Qt::ItemIsEditable;
    }
};

// The field codes by their descriptions, 30 at a time.
class TDelegadoCampos : public TDelegadoEscolhaGrade {
public:
    using TDelegadoEscolhaGrade::TDelegadoEscolhaGrade;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QWidget* w = TDelegadoEscolhaGrade::createEditor(pai, opcao, indice);
        if (auto* c = qobject_cast<QComboBox*>(w))
            c->setMaxVisibleItems(30);
        return w;
    }
};

} // namespace

QString TFrmCriaLayout::LegendaTipo(const QString& sTipo)
{
    for (const TTipoLayout& t : kTipos)
        if (sTipo == QLatin1String(t.codigo))
            return s(t.lista);
    return sTipo;
}

QString TFrmCriaLayout::LegendaTabela(const QString& sTabela)
{
    return sTabela == kTabelaProdutos ? s("CADASTRO DE PEÇAS") : sTabela;
}

TFrmCriaLayout::TFrmCriaLayout(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmCriaLayout"));
    setWindowTitle(s("CADASTRO DE LAYOUT"));
    auto* raiz = new QHBoxLayout(this);

    // ---- the layouts -------------------------------------------------------------------------
    GrpModelos = new QGroupBox(s("MODELOS"), this);
    auto* modelos = new QVBoxLayout(GrpModelos);
    DbGridLyt = cria<QTableView>(GrpModelos, "DbGridLyt");
    DbGridLyt->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridLyt->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGridLyt->verticalHeader()->hide();
    DbGridLyt->setContextMenuPolicy(Qt::ActionsContextMenu);
    Excluirlayout1 = new QAction(s("Excluir modelo"), DbGridLyt);
    Excluirlayout1->setObjectName(s("Excluirlayout1"));
    DbGridLyt->addAction(Excluirlayout1);
    modelos->addWidget(DbGridLyt, 1);
    btnNovo = CriaBotao(GrpModelos, "btnNovo", s("Criar novo modelo"));
    modelos->addWidget(btnNovo);

    PnlNovo = new QGroupBox(s("NOVO MODELO"), GrpModelos);
    PnlNovo->setObjectName(s("PnlNovo"));
    auto* novo = new QVBoxLayout(PnlNovo);
    novo->addWidget(new QLabel(s("Nome do modelo: "), PnlNovo));
    EdtNomeLyt = cria<QLineEdit>(PnlNovo, "EdtNomeLyt");
    LimitaPelaColuna(EdtNomeLyt, m_p.DBAUTO(), s("TAB_CAD_LYT"), s("CM_NOM_LYT"), 40);
    novo->addWidget(EdtNomeLyt);
    novo->addWidget(new QLabel(s("Tabela do modelo: "), PnlNovo));
    CmbTabela = cria<QComboBox>(PnlNovo, "CmbTabela");
    CmbTabela->addItem(LegendaTabela(kTabelaProdutos), kTabelaProdutos);
    novo->addWidget(CmbTabela);
    novo->addWidget(new QLabel(s("Tipo do modelo: "), PnlNovo));
    CmbTipo = cria<QComboBox>(PnlNovo, "CmbTipo");
    for (const TTipoLayout& t : kTipos)
        CmbTipo->addItem(s(t.painel), s(t.codigo));
    novo->addWidget(CmbTipo);
    ChkAtuVal = cria<QCheckBox>(PnlNovo, "ChkAtuVal");
    ChkAtuVal->setText(s("Modelo de atualização de valores"));
    novo->addWidget(ChkAtuVal);
    auto* botoes = new QHBoxLayout;
    BtnSalvaLayout = CriaBotao(PnlNovo, "BtnSalvaLayout", s("Salvar"));
    BtnCancelLyt = CriaBotao(PnlNovo, "BtnCancelLyt", s("Cancelar"));
    botoes->addWidget(BtnSalvaLayout);
    botoes->addWidget(BtnCancelLyt);
    novo->addLayout(botoes);
    PnlNovo->hide();
    modelos->addWidget(PnlNovo);
    raiz->addWidget(GrpModelos, 1);

    // ---- the fields of the layout ------------------------------------------------------------
    GrpEsquema = new QGroupBox(s("ESQUEMA DO MODELO"), this);
    auto* esquema = new QVBoxLayout(GrpEsquema);
    DbGridEsquema = cria<TGradeCadastro>(GrpEsquema, "DbGridEsquema");
    DbGridEsquema->verticalHeader()->hide();
    DbGridEsquema->bNovoNaSetaAbaixo = true;
    DbGridEsquema->setContextMenuPolicy(Qt::ActionsContextMenu);
    BtnDelCampo = new QAction(s("Excluir campo do modelo"), DbGridEsquema);
    BtnDelCampo->setObjectName(s("BtnDelCampo"));
    DbGridEsquema->addAction(BtnDelCampo);
    esquema->addWidget(DbGridEsquema, 1);
    LblAjuda = cria<QLabel>(GrpEsquema, "LblAjuda");
    LblAjuda->setWordWrap(true);
    LblAjuda->setText(s("Para incluir um novo campo no modelo tecle a seta para baixo na grade.\n"
                        "Para excluir um campo clique com o botão direito do mouse sobre a linha."));
    esquema->addWidget(LblAjuda);
    raiz->addWidget(GrpEsquema, 1);

    // ---- data --------------------------------------------------------------------------------
    m_lyt = std::make_unique<TCadastro>(
        m_p, TDefCadastro{s("TAB_CAD_LYT"), s("CM_COD_LYT"),
                          {s("CM_NOM_LYT"), s("CM_TAB_NAM"), s("CM_TIP_LYT"), s("CM_ATU_PRE")}, s("CM_COD_LYT")});
    m_campos = std::make_unique<TCadastro>(
        m_p, TDefCadastro{s("TAB_LAY_OUT"), s("CM_COD_OUT"), {s("CM_COD_LYT"), s("CM_CAM_PO"), s("CM_POS_INI"), s("CM_TAM_NHO")},
                          s("CM_COD_OUT"), s("CM_COD_LYT = :LYT"), {{s("LYT"), -1}}});
    TCadastro& c = *m_campos;
    c.AposInserir = [this](TCadastro& cad) { cad.DefineValor(s("CM_COD_LYT"), m_lyt->Chave()); };
    c.AntesDeSalvar = [](TCadastro& cad) -> QString {
        if (cad.Valor(s("CM_CAM_PO")).toString().trimmed().isEmpty()) {
            cad.RecusaNoCampo(s("CM_CAM_PO"));
            return s("Selecione um campo, ou tecle \"ESC\" para cancelar essa linha.");
        }
        if (cad.Valor(s("CM_POS_INI")).toInt() <= 0) {
            cad.RecusaNoCampo(s("CM_POS_INI"));
            return s("A coluna deve ser preenchida.");
        }
        return QString();
    };
    c.MsgChave = s("Não foi possível salvar o registro. Tente novamente.");
    c.Rotulo(s("CM_CAM_PO"), s("Campo"));
    c.Rotulo(s("CM_POS_INI"), s("Coluna"));
    c.Rotulo(s("CM_TAM_NHO"), s("Tamanho"));

    m_modeloLyt = new TModeloLeitura(
        *m_lyt, {{s("CM_NOM_LYT"), s("Layout")}, {s("CM_TAB_NAM"), s("Tabela")}, {s("CM_TIP_LYT"), s("Tipo")}}, this);
    DbGridLyt->setModel(m_modeloLyt);
    auto* legendaTabela = new TDelegadoEscolhaGrade(DbGridLyt);
    legendaTabela->DefineItens({{kTabelaProdutos, LegendaTabela(kTabelaProdutos), QString()}});
    DbGridLyt->setItemDelegateForColumn(1, legendaTabela);
    auto* legendaTipo = new TDelegadoEscolhaGrade(DbGridLyt);
    QList<TItemEscolha> tipos;
    for (const TTipoLayout& t : kTipos)
        tipos.append({s(t.codigo), s(t.lista), QString()});
    legendaTipo->DefineItens(tipos);
    DbGridLyt->setItemDelegateForColumn(2, legendaTipo);

    m_modeloCampos = new TModeloCadastro(
        c, {{s("CM_CAM_PO"), s("Campo")}, {s("CM_POS_INI"), s("Coluna")}, {s("CM_TAM_NHO"), s("Tamanho")}}, this);
    DbGridEsquema->setModel(m_modeloCampos);
    DbGridEsquema->setItemDelegate(new TDelegadoCadastro(m_p, c, DbGridEsquema));
    DbLookCampos = new TDelegadoCampos(DbGridEsquema);
    DbLookCampos->setObjectName(s("DbLookCampos"));
    DbGridEsquema->setItemDelegateForColumn(0, DbLookCampos);

    connect(btnNovo, &QPushButton::clicked, this, &TFrmCriaLayout::BtnNovoClick);
    connect(BtnSalvaLayout, &QPushButton::clicked, this, &TFrmCriaLayout::BtnSalvaLayoutClick);
    connect(BtnCancelLyt, &QPushButton::clicked, this, &TFrmCriaLayout::BtnCancelLytClick);
    connect(Excluirlayout1, &QAction::triggered, this, &TFrmCriaLayout::Excluirlayout1Click);
    connect(BtnDelCampo, &QAction::triggered, this, &TFrmCriaLayout::BtnDelCampoClick);
    connect(DbGridLyt->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        if (!atual.isValid() || atual.row() == m_lyt->Atual())
            return;
        // A field row still being typed belongs to the layout it was begun on.
        if (!salvaCampo()) {
            QSignalBlocker b(DbGridLyt->selectionModel());
            DbGridLyt->setCurrentIndex(m_modeloLyt->index(m_lyt->Atual(), 0));
            return;
        }
        m_lyt->Posiciona(atual.row());
        if (!m_bCriando)
            mostraCampos();
    });
    connect(DbGridEsquema->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        if (atual.isValid() && atual.row() != m_campos->Atual())
            tenta([&] {
                if (!m_campos->Posiciona(atual.row()))
                    DbGridEsquema->setCurrentIndex(m_modeloCampos->index(m_campos->Atual(), atual.column()));
            });
    });
    connect(DbGridEsquema, &TGradeCadastro::PedeNovo, this, [this] {
        if (m_lyt->Chave() <= 0)
            return;
        tenta([&] {
            if (m_campos->Novo())
                DbGridEsquema->setCurrentIndex(m_modeloCampos->index(m_campos->Atual(), 0));
        });
    });
    DbGridEsquema->installEventFilter(this);
    // Leaving the grid saves the row being typed, as leaving a bound grid posts it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* depois) {
        if (antes && dentroDaGrade(antes) && !(depois && dentroDaGrade(depois)) && depois && depois->window() == this)
            salvaCampo();
    });
    m_p.LigaPrevineFormHide(this);

    tenta([&] { m_lyt->Abre(); });
    if (!m_lyt->Vazio())
        DbGridLyt->setCurrentIndex(m_modeloLyt->index(m_lyt->Atual(), 0));
    mostraCampos();
    LarguraPelosTitulos(DbGridLyt, s("Layout"));
    resize(960, 520);
}

TFrmCriaLayout::~TFrmCriaLayout() = default;

bool TFrmCriaLayout::tenta(const std::function<void()>& acao)
{
    return TentaCadastro(m_p, acao);
}

bool TFrmCriaLayout::dentroDaGrade(const QWidget* w) const
{
    for (; w; w = w->parentWidget())
        if (w == DbGridEsquema)
            return true;
    return false;
}

void TFrmCriaLayout::regraColunas()
{
    const bool espacos = !m_lyt->Vazio() && m_lyt->Valor(s("CM_TIP_LYT")).toString() == QLatin1String("SPC");
    DbGridEsquema->setColumnHidden(2, !espacos);
}

void TFrmCriaLayout::mostraLista()
{
    {
        QSignalBlocker b(DbGridLyt->selectionModel());
        if (!m_lyt->Vazio())
            DbGridLyt->setCurrentIndex(m_modeloLyt->index(m_lyt->Atual(), 0));
    }
    mostraCampos();
}

void TFrmCriaLayout::mostraCampos()
{
    const int lyt = m_lyt->Vazio() ? -1 : m_lyt->Chave();
    m_campos->DefineParametro(s("LYT"), lyt);
    tenta([&] { m_campos->Abre(); });
    m_iLytCampos = lyt;
    // The codes of the layout's register, by description.
    QList<TItemEscolha> itens;
    tenta([&] {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_NOM_CMP, CM_DES_CMP FROM TAB_CAM_POS WHERE CM_TAB_NAM = ? ORDER BY CM_DES_CMP"),
                                    {m_lyt->Vazio() ? kTabelaProdutos : m_lyt->Valor(s("CM_TAB_NAM")).toString()});
        while (q.next())
            itens.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), QString()});
    });
    DbLookCampos->DefineItens(itens);
    regraColunas();
    LarguraPelosTitulos(DbGridEsquema, s("Campo"));
}

bool TFrmCriaLayout::salvaCampo()
{
    DbGridEsquema->ConfirmaEdicao();
    if (!m_campos->Pendente())
        return true;
    bool ok = false;
    tenta([&] { ok = m_campos->Salva(); });
    if (ok)
        DbGridEsquema->setCurrentIndex(m_modeloCampos->index(m_campos->Atual(), 0));
    return ok;
}

bool TFrmCriaLayout::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == DbGridEsquema && e->type() == QEvent::FocusIn) {
        if (m_lyt->Vazio()) {
            m_p.Mensagens().Aviso(s("Cadastre um modelo antes de definir a configuração do modelo."), kAviso);
            btnNovo->setFocus();
            return true;
        }
        regraColunas();
    }
    // Esc drops the row being typed, as the refusal of an empty field says.
    if (alvo == DbGridEsquema && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape
        && m_campos->Pendente()) {
        m_campos->Cancela();
        return true;
    }
    return QDialog::eventFilter(alvo, e);
}

void TFrmCriaLayout::BtnNovoClick()
{
    if (!salvaCampo())
        return;
    m_bCriando = true;
    EdtNomeLyt->clear();
    CmbTabela->setCurrentIndex(CmbTabela->findData(kTabelaProdutos));
    CmbTipo->setCurrentIndex(CmbTipo->findData(s("XLS")));
    ChkAtuVal->setChecked(false);
    PnlNovo->show();
    EdtNomeLyt->setFocus();
}

void TFrmCriaLayout::BtnSalvaLayoutClick()
{
    int chave = -1;
    if (m_bCriando) {
        const QString nome = EdtNomeLyt->text();
        if (nome.trimmed().isEmpty()) {
            m_p.Mensagens().Aviso(s("NOME do modelo deve ser preenchido."), kAviso);
            EdtNomeLyt->setFocus();
            return;
        }
        int iguais = 0;
        if (!tenta([&] { iguais = Sql::Primeiro(m_p.DBAUTO(), s("SELECT COUNT(*) FROM TAB_CAD_LYT WHERE CM_NOM_LYT = ?"), {nome}).toInt(); }))
            return;
        if (iguais > 0) {
            m_p.Mensagens().Aviso(s("Esse NOME de modelo ja foi utilizado e programa não aceita nomes de modelos repetidos. "
                                    "Altere o nome do modelo antes de salva-lo."),
                                  kAviso);
            EdtNomeLyt->setFocus();
            EdtNomeLyt->selectAll();
            return;
        }
        if (!tenta([&] {
                chave = m_p.InsereIncrementa(
                    s("TAB_CAD_LYT"), s("CM_COD_LYT"),
                    s("INSERT INTO TAB_CAD_LYT (CM_COD_LYT, CM_NOM_LYT, CM_TAB_NAM, CM_TIP_LYT, CM_ATU_PRE) "
                      "VALUES (:CHAVE, :NOME, :TABELA, :TIPO, :ATU)"),
                    {{s("NOME"), nome},
                     {s("TABELA"), CmbTabela->currentData().toString()},
                     {s("TIPO"), CmbTipo->currentData().toString()},
                     {s("ATU"), ChkAtuVal->isChecked() ? s("S") : s("N")}});
            }))
            return;
        if (chave <= 0) {
            m_p.Mensagens().Aviso(s("Não foi possível salvar o modelo. Tente novamente."), kAviso);
            return;
        }
    }
    m_bCriando = false;
    PnlNovo->hide();
    tenta([&] {
        m_lyt->Abre();
        // The layout just made is the one whose fields come next.
        for (int i = 0; chave > 0 && i < m_lyt->Quantidade(); ++i)
            if (m_lyt->ChaveEm(i) == chave)
                m_lyt->Posiciona(i);
    });
    mostraLista();
}

void TFrmCriaLayout::BtnCancelLytClick()
{
    m_bCriando = false;
    PnlNovo->hide();
    tenta([&] { m_lyt->Abre(); });
    mostraLista();
}

void TFrmCriaLayout::Excluirlayout1Click()
{
    if (m_lyt->Vazio()) {
        m_p.Mensagens().Aviso(s("Nenhum modelo para ser excluído."), kAviso);
        return;
    }
    if (!m_p.Mensagens().Pergunta(s("Tem certeza que deseja excluir esse modelo?"), kPergunta))
        return;
    m_campos->Cancela();
    const int chave = m_lyt->Chave();
    // The layout and its fields go together: a layout is never left without the fields it had,
    // nor fields without their layout.
    tenta([&] {
        const QSqlDatabase db = m_p.DBAUTO();
        TUnitOfWork uow(db);
        ExecutaComando(db, s("DELETE FROM TAB_LAY_OUT WHERE CM_COD_LYT = ?"), {chave});
        ExecutaComando(db, s("DELETE FROM TAB_CAD_LYT WHERE CM_COD_LYT = ?"), {chave});
        uow.Confirma();
    });
    tenta([&] { m_lyt->Abre(); });
    mostraLista();
}

void TFrmCriaLayout::BtnDelCampoClick()
{
    if (m_campos->Pendente()) {
        m_campos->Cancela();
        return;
    }
    if (m_campos->Vazio())
        return;
    tenta([&] { m_campos->Exclui(); });
}

void TFrmCriaLayout::reject()
{
    // Closing posts the row being typed; a refused one keeps the window open on it.
    if (!salvaCampo())
        return;
    QDialog::reject();
}
