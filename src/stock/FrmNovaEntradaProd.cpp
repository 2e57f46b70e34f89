#include "stock/FrmNovaEntradaProd.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "finance/AjudaFinanceiro.h"
#include "pickers/FrmValCmp.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Escolha.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "stock/BuscaProdEntrada.h"
#include "stock/PrecosEntrada.h"
#include "core/Dinheiro.h"
#include "suppliers/Fornecedores.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

REGISTRA_JANELA(TFrmNovaEntradaProd);

namespace {

QString valorNovaEntrada(double v)
{
    return Texto::FormatFloat(QStringLiteral("#,##0.00"), v);
}

// A quantity as the line keeps it: its thousandth shown only when it has one.
QString qtdNovaEntrada(double v)
{
    return Texto::FormatFloat(QStringLiteral("#,##0.00#"), v);
}

// The money of an edit; the value held when the text is not one.
TCentavos leNovaEntrada(const TEditValor* e, TCentavos atual)
{
    double d = 0;
    return e->LeValor(d) ? TCentavos::DeReais(d) : atual;
}

// A number typed in a cell ("1.234,56", "2,5"), false when it is none.
bool numeroNovaEntrada(const QTableWidgetItem* item, double& d)
{
    return item && TEditValor::Converte(item->text().trimmed(), d);
}

} // namespace

TFrmNovaEntradaProd::TFrmNovaEntradaProd(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmNovaEntradaProd"));
    setWindowTitle(QStringLiteral("ENTRADA DE PRODUTOS"));
    // Ended only through "Cancelar Entrada" or "Concluir".
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint) & ~Qt::WindowCloseButtonHint);

    auto* grpDados = cria<QGroupBox>(this, "GrpDados");
    grpDados->setTitle(QStringLiteral("DADOS DA ENTRADA"));
    auto* fd = new QGridLayout(grpDados);
    EdtFornecedor = CriaSomenteLeitura(grpDados, "EdtFornecedor");
    EdtFornecedor->setFocusPolicy(Qt::StrongFocus);
    EdtFornecedor->installEventFilter(this);
    BtnSelecionar = CriaBotao(grpDados, "BtnSelecionar", QStringLiteral("Selecionar"));
    EdtNumero = cria<QLineEdit>(grpDados, "EdtNumero");
    EdtNumero->setMaxLength(50);
    EdtNumero->setMinimumWidth(80);
    EdtData = cria<TEditData>(grpDados, "EdtData");
    fd->addWidget(new QLabel(QStringLiteral("Fornecedor"), grpDados), 0, 0);
    fd->addWidget(EdtFornecedor, 0, 1, 1, 3);
    fd->addWidget(BtnSelecionar, 0, 4);
    fd->addWidget(new QLabel(s("Número"), grpDados), 1, 0);
    fd->addWidget(EdtNumero, 1, 1);
    fd->addWidget(new QLabel(QStringLiteral("Data"), grpDados), 1, 2);
    fd->addWidget(EdtData, 1, 3);

    auto* grpValores = cria<QGroupBox>(this, "GrpValores");
    grpValores->setTitle(QStringLiteral("VALORES"));
    auto* fv = new QGridLayout(grpValores);
    const auto valor = [&](TEditValor*& e, const char* nome, const QString& rotulo, int linha, int coluna) {
        e = cria<TEditValor>(grpValores, nome);
        e->setMinimumWidth(64);
        fv->addWidget(new QLabel(rotulo, grpValores), linha, coluna);
        fv->addWidget(e, linha, coluna + 1);
    };
    const auto mais = [&](QPushButton*& b, const char* nome, int linha, int coluna) {
        b = CriaBotao(grpValores, nome, QStringLiteral("+"));
        b->setToolTip(QStringLiteral("Distribuir valor nos produtos da entrada"));
        b->setFixedWidth(28);
        fv->addWidget(b, linha, coluna);
    };
    valor(EdtProdutos, "EdtProdutos", QStringLiteral("Produtos"), 0, 0);
    EdtProdutos->installEventFilter(this);
    valor(EdtSubTrib, "EdtSubTrib", QStringLiteral("Sub. trib."), 0, 3);
    mais(BtnDistSubTrib, "BtnDistSubTrib", 0, 5);
    ChkCalcAuto = cria<QCheckBox>(grpValores, "ChkCalcAuto");
    ChkCalcAuto->setText(QStringLiteral("Recalcular automaticamente"));
    fv->addWidget(ChkCalcAuto, 1, 6, 1, 2);
    valor(EdtFrete, "EdtFrete", QStringLiteral("Frete"), 1, 0);
    mais(BtnDistFrete, "BtnDistFrete", 1, 2);
    valor(EdtSeguro, "EdtSeguro", QStringLiteral("Seguro"), 1, 3);
    mais(BtnDistSeguro, "BtnDistSeguro", 1, 5);
    valor(EdtDescontos, "EdtDescontos", QStringLiteral("Descontos"), 2, 0);
    mais(BtnDistDescontos, "BtnDistDescontos", 2, 2);
    valor(EdtOutros, "EdtOutros", QStringLiteral("Outros"), 2, 3);
    mais(BtnDistOutros, "BtnDistOutros", 2, 5);
    EdtTotal = CriaSomenteLeitura(grpValores, "EdtTotal", true);
    fv->addWidget(new QLabel(QStringLiteral("TOTAL DA ENTRADA"), grpValores), 0, 6);
    fv->addWidget(EdtTotal, 0, 7);
    BtnRecalcular = CriaBotao(grpValores, "BtnRecalcular", QStringLiteral("Recalcular"));
    fv->addWidget(BtnRecalcular, 2, 7);
    LblNota = cria<QLabel>(grpValores, "LblNota");
    LblNota->setText(s("Preencha frete, seguro, descontos, outros e substituição tributária somente depois de "
                       "incluir todos os produtos da entrada."));
    LblNota->setWordWrap(true);
    fv->addWidget(LblNota, 3, 0, 1, 8);

    BtnCancelarEntrada = CriaBotao(this, "BtnCancelarEntrada", QStringLiteral("Cancelar Entrada"));
    BtnCancelarEntrada->setVisible(false);
    BtnConcluir = CriaBotao(this, "BtnConcluir", QStringLiteral("Concluir"));
    BtnInstrucoes = AjudaFinanceiro::CriaBotao(
        m_p, this,
        {{s("Manual passo-a-passo"), {AjudaFinanceiro::PassoAPasso(s("Entrada manual de produtos"), 3)}},
         {QString(), {AjudaFinanceiro::GuiaDeReferencia()}}});

    PgcEntrada = cria<QTabWidget>(this, "PgcEntrada");
    auto* pagProdutos = new QWidget(PgcEntrada);
    pagProdutos->setObjectName(QStringLiteral("TabProdutos"));
    EdtPesquisa = cria<QLineEdit>(pagProdutos, "EdtPesquisa");
    EdtPesquisa->setValidator(new TValidadorMaiusculas(EdtPesquisa));
    EdtPesquisa->setPlaceholderText(QStringLiteral("QTDE * CODIGO"));
    BtnCadProd = CriaBotao(pagProdutos, "BtnCadProd", QStringLiteral("Cadastro de Produtos"));
    BtnExcluirProd = CriaBotao(pagProdutos, "BtnExcluirProd", QStringLiteral("Excluir Produto selecionado"));
    DBGridItens = cria<QTableWidget>(pagProdutos, "DBGridItens");
    DBGridItens->setColumnCount(ColunasItens);
    DBGridItens->setHorizontalHeaderLabels({s("Qtd."), s("Un"), QStringLiteral("..."), s("Qtd."), s("Un"),
                                            s("Cód. Fabricante"), s("Descrição"), s("Sub. Trib."), s("Frete"),
                                            s("Seguro"), s("Outros"), s("Desconto"), s("Unitário"), s("Total"),
                                            s("Custo Unit."), s("NCM"), s("CFOP Entrada")});
    DBGridItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridItens->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridItens->verticalHeader()->hide();
    DBGridItens->installEventFilter(this);
    DBGridConv = cria<QTableWidget>(pagProdutos, "DBGridConv");
    DBGridConv->setColumnCount(2);
    DBGridConv->setRowCount(1);
    DBGridConv->setHorizontalHeaderLabels({QStringLiteral("Fator"), QStringLiteral("Por")});
    DBGridConv->verticalHeader()->hide();
    DBGridConv->setMaximumHeight(70);
    DBGridConv->setVisible(false);
    auto* cbFator = cria<QComboBox>(DBGridConv, "CbFator");
    cbFator->addItem(QStringLiteral("Multiplicar"), QStringLiteral("M"));
    cbFator->addItem(QStringLiteral("Dividir"), QStringLiteral("D"));
    DBGridConv->setCellWidget(0, 0, cbFator);
    DBGridConv->setItem(0, 1, new QTableWidgetItem);

    auto* pesquisa = new QHBoxLayout;
    pesquisa->addWidget(new QLabel(QStringLiteral("Pesquisar:"), pagProdutos));
    pesquisa->addWidget(EdtPesquisa, 1);
    pesquisa->addWidget(BtnCadProd);
    pesquisa->addWidget(BtnExcluirProd);
    auto* lp = new QVBoxLayout(pagProdutos);
    lp->addLayout(pesquisa);
    lp->addWidget(DBGridItens, 1);
    lp->addWidget(DBGridConv);
    PgcEntrada->addTab(pagProdutos, QStringLiteral("PRODUTOS"));
    MemObs = cria<QTextEdit>(PgcEntrada, "MemObs");
    PgcEntrada->addTab(MemObs, s("OBSERVAÇÕES"));

    ChkAuto = cria<QCheckBox>(this, "ChkAuto");
    ChkAuto->setText(QStringLiteral("Atualizar valores de compra automaticamente."));
    ChkAuto->setVisible(false);
    ChkMantemVenda = cria<QCheckBox>(this, "ChkMantemVenda");
    ChkMantemVenda->setText(QStringLiteral("Mantem valor de venda"));
    ChkMantemVenda->setVisible(false);

    auto* topo = new QHBoxLayout;
    topo->addWidget(grpDados, 1);
    topo->addWidget(grpValores, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnInstrucoes);
    botoes->addStretch(1);
    botoes->addWidget(BtnCancelarEntrada);
    botoes->addWidget(BtnConcluir);
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(PgcEntrada, 1);
    l->addLayout(botoes);

    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmNovaEntradaProd::BtnSelecionarClick);
    connect(BtnCadProd, &QPushButton::clicked, this, &TFrmNovaEntradaProd::BtnCadProdClick);
    connect(BtnExcluirProd, &QPushButton::clicked, this, &TFrmNovaEntradaProd::BtnExcluirProdClick);
    connect(BtnRecalcular, &QPushButton::clicked, this, &TFrmNovaEntradaProd::BtnRecalcularClick);
    connect(BtnCancelarEntrada, &QPushButton::clicked, this, &TFrmNovaEntradaProd::BtnCancelarEntradaClick);
    connect(BtnConcluir, &QPushButton::clicked, this, &TFrmNovaEntradaProd::BtnConcluirClick);
    const QList<QPair<QPushButton*, TEntradaCompra::TParcela>> distribui{
        {BtnDistFrete, TEntradaCompra::TParcela::Frete},       {BtnDistSeguro, TEntradaCompra::TParcela::Seguro},
        {BtnDistDescontos, TEntradaCompra::TParcela::Desconto}, {BtnDistOutros, TEntradaCompra::TParcela::Outros},
        {BtnDistSubTrib, TEntradaCompra::TParcela::IcmsSt}};
    for (const auto& [botao, parcela] : distribui)
        connect(botao, &QPushButton::clicked, this, [this, parcela = parcela] { DistribuiValor(parcela); });
    connect(EdtPesquisa, &QLineEdit::returnPressed, this, &TFrmNovaEntradaProd::Pesquisa);
    connect(ChkCalcAuto, &QCheckBox::toggled, this, [this](bool b) {
        if (!m_preenchendo)
            m_e.bCalcAuto = b;
    });
    connect(DBGridItens, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_preenchendo)
            gravaLinha(item->row());
    });
    connect(DBGridItens, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_preenchendo)
            preencheConversao();
    });
    connect(DBGridItens, &QTableWidget::cellClicked, this, [this](int, int coluna) {
        if (coluna == ColConv) {
            DBGridConv->setVisible(!DBGridConv->isVisible());
            preencheConversao();
        }
    });
    connect(DBGridConv, &QTableWidget::itemChanged, this, [this] {
        if (!m_preenchendo)
            gravaLinha(DBGridItens->currentRow());
    });
    connect(cbFator, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_preenchendo)
            gravaLinha(DBGridItens->currentRow());
    });
}

void TFrmNovaEntradaProd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    m_p.Maximiza(this);
    abre();
}

void TFrmNovaEntradaProd::abre()
{
    if (iCodEntrada <= 0) {
        // The header exists from the start, empty and open, so its lines always have an entry.
        m_e = TEntradaCompra();
        m_e.dDatNf = m_p.DataHoraServidor().date();
        try {
            m_e.Salva(m_p);
        } catch (const TErroBanco& erro) {
            m_p.Mensagens().Aviso(erro.Mensagem());
            return;
        }
        iCodEntrada = m_e.iCodNf;
        BtnCancelarEntrada->setVisible(true);
    } else {
        try {
            if (!m_e.Carrega(m_p, iCodEntrada))
                m_p.Mensagens().Aviso(s("A entrada não foi encontrada."));
        } catch (const TErroBanco& erro) {
            m_p.Mensagens().Erro(erro.Mensagem());
        }
    }
    preenche();
    EdtPesquisa->setFocus();
}

void TFrmNovaEntradaProd::preenche()
{
    m_preenchendo = true;
    EdtFornecedor->setText(m_e.sForNec);
    EdtNumero->setText(m_e.sNrNf);
    if (m_e.dDatNf.isValid())
        EdtData->setDate(m_e.dDatNf);
    EdtProdutos->DefineValor(m_e.iProdutos.Reais());
    EdtSubTrib->DefineValor(m_e.iIcmsSt.Reais());
    EdtFrete->DefineValor(m_e.iFrete.Reais());
    EdtSeguro->DefineValor(m_e.iSeguro.Reais());
    EdtDescontos->DefineValor(m_e.iDesconto.Reais());
    EdtOutros->DefineValor(m_e.iOutros.Reais());
    EdtTotal->setText(valorNovaEntrada(m_e.iValNf.Reais()));
    ChkCalcAuto->setChecked(m_e.bCalcAuto);
    if (MemObs->toPlainText() != m_e.sObs)
        MemObs->setPlainText(m_e.sObs);

    const int atual = DBGridItens->currentRow();
    DBGridItens->setRowCount(int(m_e.linhas.size()));
    const auto celula = [this](int linha, int coluna, const QString& texto, bool bEdita) {
        // The cell kept when it is there: a save runs from its own change signal.
        if (QTableWidgetItem* celulaAtual = DBGridItens->item(linha, coluna)) {
            celulaAtual->setText(texto);
            return;
        }
        auto* item = new QTableWidgetItem(texto);
        if (!bEdita)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (coluna != ColUniEntr && coluna != ColUniDad && coluna != ColCodPec && coluna != ColDescricao)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGridItens->setItem(linha, coluna, item);
    };
    for (int i = 0; i < m_e.linhas.size(); ++i) {
        const TLinhaEntrada& l = m_e.linhas[i];
        celula(i, ColQtdEntr, qtdNovaEntrada(l.dQtdEntr), true);
        celula(i, ColUniEntr, l.sUniDadEntr, true);
        celula(i, ColConv, QStringLiteral("+"), false);
        celula(i, ColQtdPec, qtdNovaEntrada(l.dQtdPec), false);
        celula(i, ColUniDad, l.sUniDad, false);
        celula(i, ColCodPec, l.sCodPec, false);
        celula(i, ColDescricao, l.sDesIte, false);
        celula(i, ColSubTrib, valorNovaEntrada(l.iIcmsSt.Reais()), true);
        celula(i, ColFrete, valorNovaEntrada(l.iFrete.Reais()), true);
        celula(i, ColSeguro, valorNovaEntrada(l.iSeguro.Reais()), true);
        celula(i, ColOutros, valorNovaEntrada(l.iOutros.Reais()), true);
        celula(i, ColDesconto, valorNovaEntrada(l.iDesconto.Reais()), true);
        // The value per purchase unit keeps its four decimals when it has them.
        const bool bCentavos = std::llround(l.dValUni * 10000) % 100 == 0;
        celula(i, ColUnitario, TEditValor::Formata(l.dValUni, bCentavos ? 2 : 4, true), true);
        celula(i, ColTotal, valorNovaEntrada(l.iValTot.Reais()), false);
        celula(i, ColCustoUni, valorNovaEntrada(l.iCustoUni.Reais()), false);
        celula(i, ColNcm, l.sNcm, true);
        celula(i, ColCfop, l.sCfopEntSped, true);
    }
    if (!m_e.linhas.isEmpty())
        DBGridItens->setCurrentCell(std::clamp(atual, 0, int(m_e.linhas.size()) - 1), ColQtdEntr);
    m_preenchendo = false;
    preencheConversao();
}

void TFrmNovaEntradaProd::preencheConversao()
{
    const int i = DBGridItens->currentRow();
    const bool bTem = i >= 0 && i < m_e.linhas.size();
    m_preenchendo = true;
    auto* cb = qobject_cast<QComboBox*>(DBGridConv->cellWidget(0, 0));
    cb->setCurrentIndex(bTem && m_e.linhas[i].sFatConv == QLatin1String("D") ? 1 : 0);
    DBGridConv->item(0, 1)->setText(bTem ? valorNovaEntrada(m_e.linhas[i].dQtdConv) : QString());
    DBGridConv->setEnabled(bTem);
    m_preenchendo = false;
}

void TFrmNovaEntradaProd::leCabecalho()
{
    m_e.sNrNf = EdtNumero->text().trimmed();
    m_e.dDatNf = EdtData->date();
    m_e.sObs = MemObs->toPlainText().left(255);
    m_e.bCalcAuto = ChkCalcAuto->isChecked();
    m_e.iProdutos = leNovaEntrada(EdtProdutos, m_e.iProdutos);
    m_e.iIcmsSt = leNovaEntrada(EdtSubTrib, m_e.iIcmsSt);
    m_e.iFrete = leNovaEntrada(EdtFrete, m_e.iFrete);
    m_e.iSeguro = leNovaEntrada(EdtSeguro, m_e.iSeguro);
    m_e.iDesconto = leNovaEntrada(EdtDescontos, m_e.iDesconto);
    m_e.iOutros = leNovaEntrada(EdtOutros, m_e.iOutros);
}

void TFrmNovaEntradaProd::recarrega()
{
    try {
        m_e.Carrega(m_p, iCodEntrada);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    preenche();
}

bool TFrmNovaEntradaProd::salva(QList<qsizetype>* custosNovos, bool bConclui)
{
    try {
        const QList<qsizetype> novos = bConclui ? m_e.Conclui(m_p) : m_e.Salva(m_p);
        if (custosNovos)
            *custosNovos = novos;
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Aviso(erro.Mensagem());
        recarrega();
        return false;
    }
    preenche();
    return true;
}

QString TFrmNovaEntradaProd::PedeQtd()
{
    sQtdInseri.clear();
    TDMPrincipal::TAlvoQtd alvo;
    alvo.bNf = true;
    alvo.sQtdJanela = &sQtdInseri;
    if (!m_p.InformaQtd(alvo))
        sQtdInseri = QStringLiteral("0");
    return sQtdInseri;
}

double TFrmNovaEntradaProd::PedeValorCmp(int iCodEst)
{
    dValorCmp = 0;
    const double dAtual =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_VAL_CMP FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {iCodEst})
            .toDouble();
    TFrmValCmp dlg(m_p, this);
    dlg.bPesq = false;
    dlg.DefineValor(Texto::FormatFloat(QStringLiteral("#0.00"), dAtual));
    if (dlg.exec() != QDialog::Accepted) {
        dValorCmp = -1;
        return dValorCmp;
    }
    dValorCmp = dlg.dValorCmp;
    ChkAuto->setChecked(dlg.bAuto);
    ChkMantemVenda->setChecked(dlg.bMantem);
    return dValorCmp;
}

void TFrmNovaEntradaProd::VerificaValor(int iCodEst, TCentavos dCusto)
{
    TPrecosEntrada precos;
    precos.bAuto = ChkAuto->isChecked();
    precos.bMantemVenda = ChkMantemVenda->isChecked();
    try {
        precos.Verifica(m_p, iCodEst, dCusto);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    ChkAuto->setChecked(false);
}

void TFrmNovaEntradaProd::Pesquisa()
{
    IMensagens& msg = m_p.Mensagens();
    const QString sTexto = EdtPesquisa->text().trimmed();
    if (sTexto.isEmpty())
        return;
    const qsizetype asterisco = sTexto.indexOf(QLatin1Char('*'));
    QString sQtd;
    QString sTermo = sTexto;
    if (asterisco >= 0) {
        sQtd = sTexto.left(asterisco).trimmed();
        sTermo = sTexto.mid(asterisco + 1).trimmed();
        if (sQtd.isEmpty()) {
            msg.Aviso(s("Ao usar o \"*\" você deverá digitar antes uma quantidade."));
            EdtPesquisa->selectAll();
            return;
        }
    }
    int iQtd = 0;
    int iCodEst = 0;
    try {
        const TBuscaProdEntrada achado = BuscaProdEntrada(m_p.DBAUTO(), sTermo);
        iQtd = achado.iAchados;
        iCodEst = achado.iCodEst;
    } catch (const TErroBanco& erro) {
        msg.Erro(erro.Mensagem());
        return;
    }
    if (iQtd == 0) {
        msg.Aviso(s("Nenhum item encontrado."));
        EdtPesquisa->selectAll();
        return;
    }
    if (iQtd > 1) {
        AddItemLista(Janelas::AbreEscolha(QStringLiteral("TFrmPesqProdGeral"), m_p, this,
                                          {{"sVec", QString()}, {"sPesq", sTermo}, {"bEntraNF", true}, {"bFiltraValor", false}})
                         .Escolhidos<TProdutoEscolhido>());
        EdtPesquisa->selectAll();
        return;
    }
    if (asterisco < 0)
        sQtd = PedeQtd();
    if (sQtd == QLatin1String("0"))
        return;
    if (PedeValorCmp(iCodEst) == -1)
        return;
    IncluiItem(sQtd, iCodEst);
    EdtPesquisa->setFocus();
    EdtPesquisa->selectAll();
}

void TFrmNovaEntradaProd::AddItemLista(const QList<TProdutoEscolhido>& escolhidos)
{
    for (const TProdutoEscolhido& e : escolhidos) {
        ChkAuto->setChecked(e.bAuto);
        ChkMantemVenda->setChecked(e.bMantem);
        dValorCmp = e.valorCmp.Reais();
        IncluiItem(e.sQtd.trimmed(), e.iCodEst);
    }
}

void TFrmNovaEntradaProd::IncluiItem(const QString& sQtd, int iCodEst)
{
    IMensagens& msg = m_p.Mensagens();
    double dQtd = 0;
    if (sQtd.trimmed().isEmpty() || !TEditValor::Converte(sQtd.trimmed(), dQtd)) {
        msg.Aviso(s("Quantidade inválida!"), kAviso);
        EdtPesquisa->setFocus();
        return;
    }
    leCabecalho();
    QVariantMap prod;
    try {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT CM_DES_PROD, CM_COD_FOR, CM_CST, CM_CSOSN, CM_NCM, CM_UNI_DAD, "
                                                   "CM_STA_TUS FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                    {iCodEst});
        if (!q.next())
            return;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            prod.insert(r.fieldName(i), q.value(i));
        if (prod.value(QStringLiteral("CM_STA_TUS")).toString().trimmed() == QLatin1String("IN")
            && msg.Pergunta(s("O produto a ser inserido nos ÍTENS DA ENTRADA está inativo. Deseja ativá-lo?"))) {
            TUnitOfWork u(m_p.DBAUTO());
            Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_PROD SET CM_STA_TUS = 'AT' WHERE CM_COD_EST = ?"),
                          {iCodEst});
            u.Confirma();
            msg.Informacao(s("O produto foi ativado."), kInformacao);
        }
    } catch (const TErroBanco& erro) {
        msg.Erro(erro.Mensagem());
        return;
    }

    qsizetype i = m_e.LinhaDoProduto(iCodEst);
    if (i >= 0
        && msg.Pergunta(s("Esse produto já foi incluído nessa entrada.\rPara acumular a quantidade (Responda SIM)\r"
                          "Para acrescentar uma nova linha (Responda NÃO)"))) {
        m_e.linhas[i].dQtdEntr += dQtd;
    } else {
        TLinhaEntrada l;
        l.iCodEst = iCodEst;
        l.sCodPec = prod.value(QStringLiteral("CM_COD_FOR")).toString();
        l.vCst = prod.value(QStringLiteral("CM_CST"));
        l.vCsosn = prod.value(QStringLiteral("CM_CSOSN"));
        l.sNcm = prod.value(QStringLiteral("CM_NCM")).toString();
        l.sDesIte = prod.value(QStringLiteral("CM_DES_PROD")).toString();
        l.dValUni = dValorCmp;
        l.dQtdEntr = dQtd;
        l.sUniDad = l.sUniDadEntr = prod.value(QStringLiteral("CM_UNI_DAD")).toString();
        l.sFatConv = QStringLiteral("M");
        l.dQtdConv = 1;
        m_e.linhas << l;
        i = m_e.linhas.size() - 1;
    }
    const int iLinha = int(i);
    if (!salva())
        return;
    if (iLinha < m_e.linhas.size())
        VerificaValor(iCodEst, m_e.linhas[iLinha].iCustoUni);
    DBGridItens->setCurrentCell(iLinha, ColQtdEntr);
}

void TFrmNovaEntradaProd::gravaLinha(int iLinha)
{
    if (iLinha < 0 || iLinha >= m_e.linhas.size())
        return;
    IMensagens& msg = m_p.Mensagens();
    TLinhaEntrada& l = m_e.linhas[iLinha];
    const auto cel = [this, iLinha](int coluna) { return DBGridItens->item(iLinha, coluna); };
    double dQtd = 0, dUni = 0, dSt = 0, dFrete = 0, dSeguro = 0, dOutros = 0, dDesc = 0, dConv = 0;
    if (!numeroNovaEntrada(cel(ColQtdEntr), dQtd) || !numeroNovaEntrada(cel(ColUnitario), dUni)
        || !numeroNovaEntrada(cel(ColSubTrib), dSt) || !numeroNovaEntrada(cel(ColFrete), dFrete)
        || !numeroNovaEntrada(cel(ColSeguro), dSeguro) || !numeroNovaEntrada(cel(ColOutros), dOutros)
        || !numeroNovaEntrada(cel(ColDesconto), dDesc)
        || (iLinha == DBGridItens->currentRow() && !numeroNovaEntrada(DBGridConv->item(0, 1), dConv))) {
        msg.Aviso(s("Valor incorreto."));
        recarrega();
        return;
    }
    TLinhaEntrada nova = l;
    nova.dQtdEntr = Texto::RoundTo2(dQtd, -3);
    nova.dValUni = Texto::RoundTo2(dUni, -4);
    nova.iIcmsSt = TCentavos::DeReais(dSt);
    nova.iFrete = TCentavos::DeReais(dFrete);
    nova.iSeguro = TCentavos::DeReais(dSeguro);
    nova.iOutros = TCentavos::DeReais(dOutros);
    nova.iDesconto = TCentavos::DeReais(dDesc);
    nova.sUniDadEntr = cel(ColUniEntr)->text().trimmed().toUpper().left(2);
    nova.sNcm = cel(ColNcm)->text().trimmed().left(8);
    nova.sCfopEntSped = cel(ColCfop)->text().trimmed().left(4);
    if (iLinha == DBGridItens->currentRow()) {
        nova.sFatConv = qobject_cast<QComboBox*>(DBGridConv->cellWidget(0, 0))->currentData().toString();
        nova.dQtdConv = Texto::RoundTo2(dConv);
    }
    nova.Calcula();
    if (nova.dQtdPec <= 0) {
        msg.Aviso(s("A Quantidade deve ser maior que zero."));
        recarrega();
        return;
    }
    dValorAnt = l.iCustoUniSalvo;
    l = nova;
    leCabecalho();
    QList<qsizetype> novos;
    if (!salva(&novos))
        return;
    precosDasLinhas(novos);
    if (iLinha < m_e.linhas.size())
        perguntaNcm(m_e.linhas[iLinha]);
}

void TFrmNovaEntradaProd::precosDasLinhas(const QList<qsizetype>& custosNovos)
{
    for (qsizetype i : custosNovos) {
        if (i >= m_e.linhas.size())
            continue;
        const TLinhaEntrada l = m_e.linhas[i];
        // Only the prompt's two options are taken; the price is the line's new cost.
        TFrmValCmp dlg(m_p, this);
        dlg.bPesq = false;
        dlg.DefineValor(l.iCustoUni.TextoSimples());
        if (dlg.exec() == QDialog::Accepted) {
            ChkAuto->setChecked(dlg.bAuto);
            ChkMantemVenda->setChecked(dlg.bMantem);
        }
        VerificaValor(l.iCodEst, l.iCustoUni);
    }
}

void TFrmNovaEntradaProd::perguntaNcm(const TLinhaEntrada& linha)
{
    const QString sNcm = linha.sNcm.trimmed();
    if (sNcm.isEmpty())
        return;
    try {
        const QString sAtual = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NCM FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                             {linha.iCodEst})
                                   .toString();
        if (sAtual == sNcm)
            return;
        if (!m_p.Mensagens().Pergunta(s("Deseja atualizar o NCM desse produto no cadastro?\r\rProduto :\r") + linha.sDesIte
                                      + s("\rNCM atual:") + sAtual + s("\rNovo NCM:") + sNcm + s("\r")))
            return;
        TUnitOfWork u(m_p.DBAUTO());
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_PROD SET CM_NCM = ? WHERE CM_COD_EST = ?"),
                      {sNcm, linha.iCodEst});
        u.Confirma();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
}

void TFrmNovaEntradaProd::DistribuiValor(TEntradaCompra::TParcela parcela)
{
    leCabecalho();
    if (!m_e.DistribuiValor(parcela, m_e.Parcela(parcela))) {
        m_p.Mensagens().Aviso(s("Para distribuir o valor, a entrada deve ter produtos e o valor total dos produtos deve "
                                "ser maior que zero."));
        return;
    }
    QList<qsizetype> novos;
    if (salva(&novos))
        precosDasLinhas(novos);
}

void TFrmNovaEntradaProd::RecalcEntrada()
{
    leCabecalho();
    m_e.Recalcula();
    salva();
}

void TFrmNovaEntradaProd::BtnRecalcularClick()
{
    if (!m_p.Mensagens().Pergunta(s("Deseja recalcular a entrada?")))
        return;
    RecalcEntrada();
    m_p.Mensagens().Informacao(s("A entrada foi recalculada."), kInformacao);
}

void TFrmNovaEntradaProd::BtnSelecionarClick()
{
    const std::optional<TFornecedorEscolhido> f = TFornecedores::Escolhe(m_p, this);
    if (!f)
        return;
    leCabecalho();
    m_e.sForNec = f->sRazaoSocial.left(150);
    m_e.iCodFor = f->iCodFor;
    salva();
    EdtNumero->setFocus();
}

void TFrmNovaEntradaProd::BtnCadProdClick()
{
    if (m_p.TemAutorizacao(20))
        Janelas::AbreModal(QStringLiteral("TFrmNovoCadProd"), m_p, this);
}

void TFrmNovaEntradaProd::BtnExcluirProdClick()
{
    IMensagens& msg = m_p.Mensagens();
    const int i = DBGridItens->currentRow();
    if (i < 0 || i >= m_e.linhas.size()) {
        msg.Aviso(s("Nenhum produto selecionado para ser excluído."));
        return;
    }
    if (!msg.Pergunta(s("Deseja excluir o produto (") + m_e.linhas[i].sDesIte + s(") da entrada?")))
        return;
    leCabecalho();
    m_e.linhas.removeAt(i);
    if (salva())
        msg.Informacao(s("Produto excluído da entrada."), kInformacao);
}

void TFrmNovaEntradaProd::BtnCancelarEntradaClick()
{
    if (!m_p.Mensagens().Pergunta(s("Ao cancelar essa entrada, todos os produtos e pagamentos serão excluídos.\r"
                                    "Deseja cancelar essa entrada?")))
        return;
    bCancela = true;
    try {
        TEntradaCompra::Exclui(m_p, iCodEntrada);
    } catch (const TErroBanco& erro) {
        bCancela = false;
        m_p.Mensagens().Erro(erro.Mensagem());
        return;
    }
    m_podeFechar = true;
    done(QDialog::Rejected);
}

void TFrmNovaEntradaProd::BtnConcluirClick()
{
    // Edits still open in a grid are taken first.
    EdtFornecedor->setFocus();
    QCoreApplication::processEvents();
    leCabecalho();
    IMensagens& msg = m_p.Mensagens();
    const TEntradaCompra::TFalhaConclusao falha = m_e.ConfereConclusao();
    if (falha.bProdutos) {
        if (msg.Pergunta(falha.sMensagem, kAviso)) {
            ChkCalcAuto->setChecked(true);
            RecalcEntrada();
        }
        return;
    }
    if (!falha.sMensagem.isEmpty()) {
        msg.Aviso(falha.sMensagem, kAviso);
        if (falha.bNumero)
            EdtNumero->setFocus();
        return;
    }
    if (!salva(nullptr, true))
        return;
    m_podeFechar = true;
    done(QDialog::Accepted);
}

bool TFrmNovaEntradaProd::sairPorBotao()
{
    if (m_podeFechar)
        return true;
    m_p.Mensagens().Aviso(s("Utilize os botões CANCELAR / CONCLUIR"));
    return false;
}

void TFrmNovaEntradaProd::closeEvent(QCloseEvent* e)
{
    if (sairPorBotao())
        QDialog::closeEvent(e);
    else
        e->ignore();
}

void TFrmNovaEntradaProd::reject()
{
    if (sairPorBotao())
        QDialog::reject();
}

bool TFrmNovaEntradaProd::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdtFornecedor) {
        if (e->type() == QEvent::MouseButtonDblClick) {
            BtnSelecionarClick();
            return true;
        }
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab && k->modifiers() == Qt::NoModifier
                && (!k->text().isEmpty() || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                BtnSelecionarClick();
                return true;
            }
        }
    } else if (o == EdtProdutos && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            RecalcEntrada();
            return true;
        }
        const bool bDigita = (!k->text().isEmpty() && k->text().at(0).isPrint()) || k->key() == Qt::Key_Backspace
                             || k->key() == Qt::Key_Delete;
        if (bDigita && ChkCalcAuto->isChecked()) {
            if (!m_p.Mensagens().Pergunta(s("Para alterar esse valor é necessário desmarcar a opção: RECÁLCULO "
                                            "AUTOMÁTICO.\rDeseja desmarcar a opção?")))
                return true;
            ChkCalcAuto->setChecked(false);
        }
    } else if (o == DBGridItens && e->type() == QEvent::FocusIn && DBGridItens->rowCount() == 0) {
        EdtPesquisa->setFocus();
        m_p.Mensagens().Informacao(s("Para inserir produtos utilize o campo: PESQUISAR."), s("INFORMAÇÃO"));
        return true;
    }
    return QDialog::eventFilter(o, e);
}
