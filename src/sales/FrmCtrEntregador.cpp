#include "sales/FrmCtrEntregador.h"

#include "core/Mensagens.h"
#include "finance/AjudaFinanceiro.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "sales/ImpCtrVnd.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "ui/Grades.h"
#include "ui/GrupoPeriodo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrEntregador);

// GrpCliente, Periodo, BtnImprimir and BtnSalvaEmCSV are not created here: they come ready from
// TJanelaCtrVenda, and this constructor only gives them a place in the layout. The list is not
// loaded here either; that takes a call to Filtra.
TFrmCtrEntregador::TFrmCtrEntregador(TDMPrincipal& principal, QWidget* parent) : TJanelaCtrVenda(principal, parent)
{
    setObjectName(QStringLiteral("FrmCtrEntregador"));
    setWindowTitle(s("CONTROLE DE ENTREGAS - VENDAS BALCÃO"));

    auto* filtros = new QGroupBox(s("FILTROS"), this);
    auto* grade = new QGridLayout(filtros);
    grade->setContentsMargins(4, 2, 4, 4);
    grade->addWidget(GrpCliente, 0, 0);
    Image1 = cria<QToolButton>(this, "Image1");
    Image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Image1->setToolTip(s("Selecionar entregador"));
    wwDBEdit2 = CriaSomenteLeitura(this, "wwDBEdit2");
    wwDBEdit2->setMinimumWidth(140);
    cxButton2 = CriaBotao(this, "cxButton2", s("Todos"));
    auto* ent = new QGroupBox(s("ENTREGADOR"), filtros);
    auto* layEnt = new QHBoxLayout(ent);
    layEnt->setContentsMargins(6, 2, 6, 4);
    layEnt->addWidget(Image1);
    layEnt->addWidget(wwDBEdit2, 1);
    layEnt->addWidget(cxButton2);
    grade->addWidget(ent, 1, 0);
    grade->addWidget(Periodo, 0, 1, 2, 1);

    m_modelo = new TModeloCtrVenda(TModeloCtrVenda::TCores::Nenhuma, this);
    DbGridOS = CriaGradeLista(this, "DbGridOS", m_modelo);
    // The money columns under one title.
    DbGridOS->setHorizontalHeader(new TCabecalhoGrupos({{3, 2, s("Valores")}}, DbGridOS));
    // A QHeaderView put in by hand is not clickable by Qt's default, unlike the one a QTableView
    // makes for itself. The title click connected further down depends on sectionClicked, which
    // needs clickable sections.
    DbGridOS->horizontalHeader()->setSectionsClickable(true);
    DbGridOS->horizontalHeader()->setStretchLastSection(false);
    Periodo->DefineDestinoEnter(DbGridOS);

    auto* totais = new QGroupBox(s("TOTAIS"), this);
    auto* layTot = new QGridLayout(totais);
    layTot->setContentsMargins(4, 2, 4, 4);
    EdtQtd = CriaSomenteLeitura(totais, "EdtQtd", true);
    EdtValor = CriaSomenteLeitura(totais, "EdtValor", true);
    layTot->addWidget(new QLabel(s("Qtde. de Entregas"), totais), 0, 0);
    layTot->addWidget(EdtQtd, 1, 0);
    layTot->addWidget(new QLabel(s("Valor das Entregas"), totais), 0, 1);
    layTot->addWidget(EdtValor, 1, 1);
    grpentregador = new QGroupBox(s("COMISSÃO"), this);
    grpentregador->setObjectName(QStringLiteral("grpentregador"));
    auto* layCom = new QGridLayout(grpentregador);
    layCom->setContentsMargins(4, 2, 4, 4);
    EdtComissQtd = CriaSomenteLeitura(grpentregador, "EdtComissQtd", true);
    EdtComissPorcent = CriaSomenteLeitura(grpentregador, "EdtComissPorcent", true);
    EdtTotalComissao = CriaSomenteLeitura(grpentregador, "EdtTotalComissao", true);
    int c = 0;
    for (const auto& [edt, rotulo] : {std::pair{EdtComissQtd, "Por entregas"}, std::pair{EdtComissPorcent, "% sobre Entregas"},
                                      std::pair{EdtTotalComissao, "Total R$"}}) {
        layCom->addWidget(new QLabel(QString::fromUtf8(rotulo), grpentregador), 0, c);
        layCom->addWidget(edt, 1, c);
        ++c;
    }
    // Starts hidden because no deliverer is chosen yet; Filtra shows it once iCodEntregador is
    // above 0.
    grpentregador->hide();

    auto* base = new QHBoxLayout;
    base->addWidget(totais, 1);
    base->addWidget(grpentregador, 1);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(BtnSalvaEmCSV);
    QPushButton* ajuda = AjudaFinanceiro::CriaBotao(
        m_p, this,
        {{QString(),
          {{s("Vídeo-aula"), QStringLiteral("/video-aula/vendas/ven-ctrl_entregas.asp"),
            s("Não foi possível abrir o browser(navegador) para assistir a videoaula.")}}}});
    ajuda->setObjectName(QStringLiteral("btnVideoAula"));
    botoes->addWidget(ajuda);
    base->addLayout(botoes);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addWidget(filtros);
    lay->addWidget(DbGridOS, 1);
    lay->addLayout(base);
    resize(900, 650);

    connect(Image1, &QToolButton::clicked, this, &TFrmCtrEntregador::Image1Click);
    connect(cxButton2, &QPushButton::clicked, this, [this] {
        DefineEntregador(-1);
        Filtra();
    });
    connect(DbGridOS->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmCtrEntregador::DbGridOSTitleButtonClick);
    connect(DbGridOS, &QTableView::doubleClicked, this, [this] { DbGridOSDblClick(); });
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmCtrEntregador::BtnImprimirClick);
    // Puts the window in its "every deliverer" state. It writes to wwDBEdit2, so it must come
    // after that field is created.
    DefineEntregador(-1);
}

TFrmCtrEntregador::~TFrmCtrEntregador() = default;

// Any key that is not positive becomes -1, so the rest of the class has one value for "every
// deliverer": 0 is stored as -1, while 7 stays 7. If the database fails, the message is shown and
// an empty record replaces the old one, so the name and commission of the previous deliverer are
// not carried over.
void TFrmCtrEntregador::DefineEntregador(int iCod)
{
    iCodEntregador = iCod > 0 ? iCod : -1;
    try {
        m_entregador = Logica.Entregador(iCodEntregador);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        m_entregador = TCtrVenda::TEntregador();
    }
    wwDBEdit2->setText(m_entregador.sNome);
}

void TFrmCtrEntregador::Image1Click()
{
    const std::optional<int> entregador = Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmSelEntregador"), m_p, this).Escolha<int>();
    if (entregador && *entregador > 0) {
        DefineEntregador(*entregador);
        Filtra();
    }
}

// Reads the controls at the moment of the call and stores nothing, so two calls differ if the user
// changed a filter in between.
TCtrVenda::TFiltroEntregas TFrmCtrEntregador::Filtro() const
{
    TCtrVenda::TFiltroEntregas f;
    f.iCodCliSel = iCodCliSel;
    f.iCodEntregador = iCodEntregador;
    f.dIni = Periodo->Inicio();
    f.dFim = Periodo->Fim();
    f.ordem = Ordem();
    return f;
}

// Both queries run before any field is written: an error in either shows the message and returns,
// leaving the total and commission fields with their earlier values. The same f goes to both,
// which keeps the totals in step with the rows listed.
void TFrmCtrEntregador::Filtra()
{
    const TCtrVenda::TFiltroEntregas f = Filtro();
    TCtrVenda::TTotaisEntregas t;
    try {
        m_modelo->setQuery(Logica.AbreEntregas(f));
        t = Logica.TotaisEntregas(f);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    // The order counts. The "Valores" title made in the constructor covers 2 columns from index 3,
    // counted from 0, which here are Entrega (3) and Total Venda (4). A column added before them
    // would need the numbers in TCabecalhoGrupos changed too.
    mostraColunas({{"CM_NUM_ORC", "Nº Venda"},
                   {"CM_NOM_CLI", "Cliente"},
                   {"DATAVND", "Data"},
                   {"CM_VAL_ENTREGA", "Entrega"},
                   {"CM_VAL_TOT", "Total Venda"},
                   {"APELIDO", "Entregador"},
                   {"COMISSAO", "Comissão"}});
    EdtQtd->setText(QString::number(t.iQtd));
    EdtValor->setText(TCtrVenda::Valor(t.iEntregas));
    // With every deliverer the group hides and keeps its last values.
    grpentregador->setVisible(iCodEntregador > 0);
    if (iCodEntregador > 0) {
        // The commission comes from the record loaded by DefineEntregador and the totals just
        // read, without another query. Its two parts are shown apart and then added by Total().
        const TCtrVenda::TComissao c = TCtrVenda::Comissao(m_entregador, t);
        EdtComissQtd->setText(TCtrVenda::Valor(c.porEntregas));
        EdtComissPorcent->setText(TCtrVenda::Valor(c.sobreEntregas));
        EdtTotalComissao->setText(TCtrVenda::Valor(c.Total()));
    }
}

void TFrmCtrEntregador::DbGridOSDblClick()
{
    abreDocumento(QStringLiteral("TFrmNovoVenda"), QStringLiteral("BtnBalcao"), s("USUÁRIO logado não possui acesso à VENDA."));
}

// The SQL text and its values come from the same TConsulta and must be handed over together. The
// totals and commission are the texts on the screen, so they match the printed rows only when
// Filtra has run with the current filters.
void TFrmCtrEntregador::PreparaImpressao(TFrmDMImpCtrEntregadores& imp)
{
    const TCtrVenda::TFiltroEntregas f = Filtro();
    const TCtrVenda::TConsulta c = TCtrVenda::ListaEntregas(f);
    imp.sSqlLista = c.sSql;
    imp.valoresLista = c.valores;
    imp.sIni = f.dIni.toString(QStringLiteral("dd/MM/yyyy"));
    imp.sFim = f.dFim.toString(QStringLiteral("dd/MM/yyyy"));
    imp.sNomeCli = wwDBEdit1->text();
    imp.sNomeEntregador = wwDBEdit2->text();
    imp.sQtdEntregas = EdtQtd->text();
    imp.sValorEntregas = EdtValor->text();
    imp.sComissaoEntregas = EdtComissQtd->text();
    imp.sPorcentEntregas = EdtComissPorcent->text();
    imp.sTotalComissao = EdtTotalComissao->text();
    imp.iQtdCop = 1;
}

void TFrmCtrEntregador::BtnImprimirClick()
{
    TFrmDMImpCtrEntregadores imp(m_p);
    PreparaImpressao(imp);
    // Erro is read only after Imprimir returned false. A false with no error text ends quietly,
    // without a message.
    if (!imp.Imprimir(this) && !imp.Erro().isEmpty())
        m_p.Mensagens().Erro(imp.Erro(), QStringLiteral("ERRO"));
}
