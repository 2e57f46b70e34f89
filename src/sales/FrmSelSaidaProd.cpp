#include "sales/FrmSelSaidaProd.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelSaidaProd);

TFrmSelSaidaProd::TFrmSelSaidaProd(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelSaidaProd"));
    setWindowTitle(s("LOCALIZAR SAÍDA DO PRODUTO / SERVIÇO EXECUTADO"));
    GrpPeriodo = new TGrupoPeriodo(m_p, this, true);
    GrpPeriodo->setObjectName(QStringLiteral("GrpPeriodo"));
    GrpPeriodo->setTitle(s("PERÍODO"));
    GrpPeriodo->chkignora->setText(s("Sem filtro"));

    auto* grpCli = cria<QGroupBox>(this, "GrpCliente");
    grpCli->setTitle(s("CLIENTE"));
    LblCliente = cria<QLabel>(grpCli, "LblCliente");
    LblCliente->setText(s("TODOS"));
    ImgPesqCli = CriaBotao(grpCli, "ImgPesqCli", s("Pesquisar..."));
    BtnTodosCli = CriaBotao(grpCli, "BtnTodosCli", s("Todos"));
    auto* lc = new QHBoxLayout(grpCli);
    lc->addWidget(LblCliente, 1);
    lc->addWidget(ImgPesqCli);
    lc->addWidget(BtnTodosCli);

    auto* grpOs = cria<QGroupBox>(this, "GrpNumOs");
    grpOs->setTitle(s("PESQUISAR POR OS"));
    EdtNumOs = cria<QLineEdit>(grpOs, "EdtNumOs");
    (new QHBoxLayout(grpOs))->addWidget(EdtNumOs);
    auto* grpVnd = cria<QGroupBox>(this, "GrpNumVnd");
    grpVnd->setTitle(s("PESQUISAR POR VENDA"));
    EdtNumVnd = cria<QLineEdit>(grpVnd, "EdtNumVnd");
    (new QHBoxLayout(grpVnd))->addWidget(EdtNumVnd);

    PgcFiltros = cria<QTabWidget>(this, "PgcFiltros");
    const auto aba = [this](const char* nome, const QString& sTitulo, const QString& sTexto, const QString& sCadastro,
                            QLineEdit*& des, QLineEdit*& cod, QLabel*& lbl, QPushButton*& pesq, QPushButton*& todos) {
        auto* w = new QWidget(PgcFiltros);
        w->setObjectName(QString::fromLatin1(nome));
        auto* g1 = new QGroupBox(sTexto, w);
        des = new QLineEdit(g1);
        cod = new QLineEdit(g1);
        auto* l1 = new QGridLayout(g1);
        l1->addWidget(new QLabel(s("Descrição:"), g1), 0, 0);
        l1->addWidget(des, 0, 1);
        l1->addWidget(new QLabel(s("Código:"), g1), 1, 0);
        l1->addWidget(cod, 1, 1);
        auto* g2 = new QGroupBox(sCadastro, w);
        lbl = new QLabel(s("TODOS"), g2);
        pesq = new QPushButton(s("Pesquisar..."), g2);
        todos = new QPushButton(s("Todos"), g2);
        auto* l2 = new QHBoxLayout(g2);
        l2->addWidget(lbl, 1);
        l2->addWidget(pesq);
        l2->addWidget(todos);
        auto* l = new QHBoxLayout(w);
        l->addWidget(g1, 1);
        l->addWidget(g2, 1);
        PgcFiltros->addTab(w, sTitulo);
    };
    aba("TabProduto", s("PRODUTO"), s("PESQUISAR POR PRODUTO"), s("PESQUISAR POR PRODUTO CADASTRADO"), EdtDesProd, EdtCodProd,
        LblProduto, ImgPesqProd, BtnTodosProd);
    aba("TabServico", s("SERVIÇO"), s("PESQUISAR POR SERVIÇO"), s("PESQUISAR POR SERVIÇO CADASTRADO"), EdtDesSv, EdtCodSv,
        LblServico, ImgPesqSv, BtnTodosSv);
    EdtDesProd->setObjectName(QStringLiteral("EdtDesProd"));
    EdtCodProd->setObjectName(QStringLiteral("EdtCodProd"));
    EdtDesSv->setObjectName(QStringLiteral("EdtDesSv"));
    EdtCodSv->setObjectName(QStringLiteral("EdtCodSv"));
    ImgPesqProd->setObjectName(QStringLiteral("ImgPesqProd"));
    ImgPesqSv->setObjectName(QStringLiteral("ImgPesqSv"));
    BtnTodosProd->setObjectName(QStringLiteral("BtnTodosProd"));
    BtnTodosSv->setObjectName(QStringLiteral("BtnTodosSv"));

    GrdSaidas = CriaGradeLeitura(this, "GrdSaidas",
                                 {s("Tipo"), s("Número"), s("Data"), s("Qtde."), s("Código"), s("Descrição"), s("Valor Unit."),
                                  s("Total R$"), s("Cliente")});
    GrdSaidas->setColumnWidth(5, 220);
    GrdSaidas->setColumnWidth(8, 180);
    auto* lblDica = new QLabel(s("Duplo clique na grade para selecionar a origem."), this);
    BtnSelecionar = CriaBotao(this, "BtnSelecionar", s("Selecionar"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(GrpPeriodo);
    topo->addWidget(grpCli, 1);
    auto* numeros = new QVBoxLayout;
    numeros->addWidget(grpOs);
    numeros->addWidget(grpVnd);
    topo->addLayout(numeros);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblDica, 1);
    rodape->addWidget(BtnSelecionar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(PgcFiltros);
    lay->addWidget(GrdSaidas, 1);
    lay->addLayout(rodape);
    resize(1000, 640);

    GrpPeriodo->DefineDestinoEnter(GrdSaidas);
    connect(GrpPeriodo, &TGrupoPeriodo::mudou, this, &TFrmSelSaidaProd::Filtra);
    connect(GrpPeriodo->chkignora, &QCheckBox::toggled, this, &TFrmSelSaidaProd::Filtra);
    // One number filter at a time: typing in one box empties the other.
    connect(EdtNumOs, &QLineEdit::textEdited, this, [this] { EdtNumVnd->clear(); });
    connect(EdtNumVnd, &QLineEdit::textEdited, this, [this] { EdtNumOs->clear(); });
    for (QLineEdit* e : {EdtNumOs, EdtNumVnd, EdtDesProd, EdtCodProd, EdtDesSv, EdtCodSv})
        LigaEnter(e, [this] { Filtra(); });
    // A click into a text box passes its side's check first.
    for (QLineEdit* e : {EdtDesProd, EdtCodProd, EdtDesSv, EdtCodSv})
        e->installEventFilter(this);
    connect(ImgPesqCli, &QPushButton::clicked, this, &TFrmSelSaidaProd::ImgPesqCliClick);
    connect(ImgPesqProd, &QPushButton::clicked, this, &TFrmSelSaidaProd::ImgPesqProdClick);
    connect(ImgPesqSv, &QPushButton::clicked, this, &TFrmSelSaidaProd::ImgPesqSvClick);
    connect(BtnTodosCli, &QPushButton::clicked, this, [this] {
        Filtro.iCodCliSel = -1;
        LblCliente->setText(s("TODOS"));
        Filtra();
    });
    connect(BtnTodosProd, &QPushButton::clicked, this, [this] {
        Filtro.iCodProdSel = -1;
        LblProduto->setText(s("TODOS"));
        Filtra();
    });
    connect(BtnTodosSv, &QPushButton::clicked, this, [this] {
        Filtro.iCodSvSel = -1;
        LblServico->setText(s("TODOS"));
        Filtra();
    });
    connect(GrdSaidas, &QTableWidget::cellDoubleClicked, this, &TFrmSelSaidaProd::BtnSelecionarClick);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelSaidaProd::BtnSelecionarClick);
    m_p.LigaPrevineFormHide(this);
}

void TFrmSelSaidaProd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    GrpPeriodo->Inicia();
    Filtra();
    TrazAFrenteDepois(this);
}

void TFrmSelSaidaProd::Filtra()
{
    Filtro.de = GrpPeriodo->Inicio();
    Filtro.ate = GrpPeriodo->Fim();
    Filtro.bSemFiltro = GrpPeriodo->SemPeriodo();
    Filtro.sNumOs = EdtNumOs->text();
    Filtro.sNumVnd = EdtNumVnd->text();
    Filtro.sDesProd = EdtDesProd->text();
    Filtro.sCodProd = EdtCodProd->text();
    Filtro.sDesSv = EdtDesSv->text();
    Filtro.sCodSv = EdtCodSv->text();
    Saidas.clear();
    TentaCadastro(m_p, [this] { Saidas = DevolucaoSaidas::Filtra(m_p, Filtro); });
    GrdSaidas->setRowCount(0);
    GrdSaidas->setRowCount(static_cast<int>(Saidas.size()));
    for (int r = 0; r < Saidas.size(); ++r) {
        const TSaidaProd& l = Saidas[r];
        const QString textos[] = {l.sTipo,
                                  QString::number(l.iNumero),
                                  l.data.toString(QStringLiteral("dd/MM/yyyy")),
                                  Texto::FormatFloat(QStringLiteral("#,##0.00#"), l.dQtd),
                                  l.sCodigo,
                                  l.sDescricao,
                                  l.iValUnit.Texto(),
                                  l.iTotal.Texto(),
                                  l.sNomeCli};
        for (int c = 0; c < 9; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            if (c == 3 || c == 6 || c == 7)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GrdSaidas->setItem(r, c, item);
        }
    }
    if (!Saidas.isEmpty())
        GrdSaidas->setCurrentCell(0, 0);
}

bool TFrmSelSaidaProd::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        const bool bProduto = o == EdtDesProd || o == EdtCodProd;
        const bool bServico = o == EdtDesSv || o == EdtCodSv;
        if (bProduto || bServico) {
            if (!(bProduto ? VerificaCampos(QStringLiteral("Cadastro")) : VerificaCamposSV(QStringLiteral("Cadastro"))))
                return true; // No: the box is not entered
            Filtra();
        }
    }
    return QDialog::eventFilter(o, e);
}

bool TFrmSelSaidaProd::VerificaCampos(const QString& sModo)
{
    IMensagens& msg = m_p.Mensagens();
    EdtDesSv->clear();
    EdtCodSv->clear();
    Filtro.iCodSvSel = -1;
    LblServico->setText(s("TODOS"));
    const QString sFim = s(" antes usar essa função. Deseja apagar o texto e continuar?");
    if (sModo == QLatin1String("Cadastro")) {
        if (Filtro.iCodProdSel > 0) {
            if (!msg.Pergunta(s("É preciso apagar o texto da pesquisa por CÓDIGO DO PRODUTO") + sFim, kAviso))
                return false;
            Filtro.iCodProdSel = -1;
            LblProduto->setText(s("TODOS"));
        }
        return true;
    }
    if (!EdtDesProd->text().trimmed().isEmpty()) {
        if (!msg.Pergunta(s("É preciso apagar o texto da pesquisa por DESCRIÇÃO DO PRODUTO") + sFim, kAviso))
            return false;
        EdtDesProd->clear();
    }
    if (!EdtCodProd->text().trimmed().isEmpty()) {
        if (!msg.Pergunta(s("É preciso apagar o texto da pesquisa por CÓDIGO DO PRODUTO") + sFim, kAviso))
            return false;
        EdtCodProd->clear();
    }
    return true;
}

bool TFrmSelSaidaProd::VerificaCamposSV(const QString& sModo)
{
    EdtDesProd->clear();
    EdtCodProd->clear();
    Filtro.iCodProdSel = -1;
    LblProduto->setText(s("TODOS"));
    if (sModo == QLatin1String("Cadastro") && Filtro.iCodSvSel > 0) {
        if (!m_p.Mensagens().Pergunta(s("É preciso apagar o texto da pesquisa por CÓDIGO DO SERVIÇO antes usar essa função. "
                                        "Deseja apagar o texto e continuar?"),
                                      kAviso))
            return false;
        Filtro.iCodSvSel = -1;
        LblServico->setText(s("TODOS"));
    }
    return true;
}

void TFrmSelSaidaProd::ImgPesqCliClick()
{
    if (!VerificaCampos(QStringLiteral("Avulso")))
        return;
    const int iCodCli = BuscaClienteDoFiltro(m_p, this);
    if (iCodCli > 0) {
        Filtro.iCodCliSel = iCodCli;
        LblCliente->setText(
            Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {Filtro.iCodCliSel})
                .toString());
        Filtra();
    }
}

void TFrmSelSaidaProd::ImgPesqProdClick()
{
    if (!VerificaCampos(QStringLiteral("Avulso")))
        return;
    const int iCodEst =
        Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmPesqProdGeral"), m_p, this, {{"bSeleciona", true}, {"bFiltraValor", false}})
            .Escolha<int>()
            .value_or(-1);
    if (iCodEst > 0) {
        Filtro.iCodProdSel = iCodEst;
        LblProduto->setText(Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_PROD FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                          {Filtro.iCodProdSel})
                                .toString());
        Filtra();
    }
}

void TFrmSelSaidaProd::ImgPesqSvClick()
{
    VerificaCamposSV(QStringLiteral("Avulso"));
    const int iCodSv =
        Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmPesqServGeral"), m_p, this, {{"bSeleciona", true}}).Escolha<int>().value_or(-1);
    if (iCodSv > 0) {
        Filtro.iCodSvSel = iCodSv;
        LblServico->setText(
            Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOM_SV FROM TAB_CAD_SV WHERE CM_COD_SV = ?"), {Filtro.iCodSvSel})
                .toString());
    }
    Filtra();
}

void TFrmSelSaidaProd::BtnSelecionarClick()
{
    const int r = GrdSaidas->currentRow();
    const TSaidaProd* l = r >= 0 && r < Saidas.size() ? &Saidas[r] : nullptr;
    std::optional<TOrigemDevolucao> origem;
    TentaCadastro(m_p, [&] { origem = DevolucaoSaidas::Seleciona(m_p, l); });
    if (origem) {
        m_origem = origem;
        accept();
    }
}
