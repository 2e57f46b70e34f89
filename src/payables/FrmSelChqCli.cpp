#include "payables/FrmSelChqCli.h"

#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "payables/PgtFornec.h"
#include "payables/SelChqCli.h"
#include "ui/Controles.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelChqCli);

TFrmSelChqCli::TFrmSelChqCli(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_sel(std::make_unique<TSelChqCli>(principal))
{
    setObjectName(QStringLiteral("FrmSelChqCli"));
    setWindowTitle(QStringLiteral("SELECIONAR CHEQUES DE CLIENTE"));
    m_p.LigaPrevineFormHide(this);
    auto* cli = new QGroupBox(QStringLiteral("CLIENTE"), this);
    BtnPesqCli = CriaBotao(cli, "BtnPesqCli", QStringLiteral("..."));
    EdtCliente = CriaSomenteLeitura(cli, "EdtCliente");
    EdtCliente->setText(QStringLiteral("TODOS"));
    BtnTodosCli = CriaBotao(cli, "BtnTodosCli", QStringLiteral("Todos"));
    auto* hc = new QHBoxLayout(cli);
    hc->addWidget(BtnPesqCli);
    hc->addWidget(EdtCliente, 1);
    hc->addWidget(BtnTodosCli);

    auto* pesq = new QGroupBox(QStringLiteral("PESQUISA"), this);
    CmbBanco = cria<QComboBox>(pesq, "CmbBanco");
    CmbAgencia = cria<QComboBox>(pesq, "CmbAgencia");
    EdtNumChq = cria<QLineEdit>(pesq, "EdtNumChq");
    EdtNumChq->setPlaceholderText(QStringLiteral("<Enter>"));
    auto* fp = new QFormLayout(pesq);
    fp->addRow(QStringLiteral("Banco"), CmbBanco);
    fp->addRow(s("Agência"), CmbAgencia);
    fp->addRow(s("Nº do cheque"), EdtNumChq);

    Periodo = new TGrupoPeriodo(m_p, this, true);
    RadLancado = cria<QRadioButton>(Periodo, "RadLancado");
    RadLancado->setText(s("Lançado em"));
    RadLancado->setChecked(true);
    RadBomPara = cria<QRadioButton>(Periodo, "RadBomPara");
    RadBomPara->setText(QStringLiteral("Bom para"));
    auto* base = new QGroupBox(QString(), this);
    auto* vb = new QVBoxLayout(base);
    RadLancado->setParent(base);
    RadBomPara->setParent(base);
    vb->addWidget(RadLancado);
    vb->addWidget(RadBomPara);

    BtnUtilizar = CriaBotao(this, "BtnUtilizar", QStringLiteral("Utilizar selecionados"));
    auto* tot = new QGroupBox(QStringLiteral("TOTAL SELECIONADO"), this);
    EdtTotal = CriaSomenteLeitura(tot, "EdtTotal", true);
    EdtTotal->setText(QStringLiteral("0,00"));
    (new QVBoxLayout(tot))->addWidget(EdtTotal);
    GrdCheques = CriaGradeLeitura(this, "GrdCheques",
                                  {QStringLiteral("Marc."), QStringLiteral("Data"), QStringLiteral("Bom para"), QStringLiteral("Valor"),
                                   QStringLiteral("Parcela"), s("Nº Cheque"), QStringLiteral("Banco"), s("Agência"),
                                   QStringLiteral("Baixa"), QStringLiteral("Fluxo"), QStringLiteral("Cliente"), s("Observação")});
    GrdCheques->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdCheques->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* topo = new QHBoxLayout;
    topo->addWidget(cli, 1);
    topo->addWidget(pesq);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(Periodo);
    periodo->addWidget(base);
    periodo->addStretch();
    auto* meio = new QHBoxLayout;
    meio->addWidget(new QLabel(s("São exibidos apenas cheques constantes no banco/conta: CAIXA INTERNO - sem destino definido"), this), 1);
    meio->addWidget(tot);
    meio->addWidget(BtnUtilizar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addLayout(periodo);
    lay->addLayout(meio);
    lay->addWidget(GrdCheques);
    resize(1010, 600);

    Periodo->DefineDestinoEnter(GrdCheques);
    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmSelChqCli::Filtra);
    for (QRadioButton* r : {RadLancado, RadBomPara})
        connect(r, &QRadioButton::clicked, this, &TFrmSelChqCli::Filtra);
    connect(CmbBanco, &QComboBox::activated, this, &TFrmSelChqCli::Filtra);
    connect(CmbAgencia, &QComboBox::activated, this, &TFrmSelChqCli::Filtra);
    LigaEnter(EdtNumChq, [this] { Filtra(); });
    connect(BtnTodosCli, &QPushButton::clicked, this, [this] {
        m_sel->iCodCli = -1;
        EdtCliente->setText(QStringLiteral("TODOS"));
        Filtra();
    });
    connect(BtnPesqCli, &QPushButton::clicked, this, [this] {
        const std::optional<TClienteBusca> c = ClienteBusca::Escolhe(m_p, this, {{"bGeral", true}}, true);
        if (!c)
            return;
        m_sel->iCodCli = c->iCodCli;
        EdtCliente->setText(
            Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {m_sel->iCodCli})
                .toString()
                .trimmed());
        Filtra();
    });
    connect(GrdCheques->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        using O = TSelChqCli::TOrdem;
        m_sel->ordem = c == 2 ? O::BomPara : c == 3 ? O::Valor : c == 5 ? O::Numero : c == 6 ? O::Banco : c == 7 ? O::Agencia : O::Data;
        Filtra();
    });
    connect(GrdCheques->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { somaMarcadas(); });
    connect(BtnUtilizar, &QPushButton::clicked, this, &TFrmSelChqCli::BtnUtilizarClick);
}

TFrmSelChqCli::~TFrmSelChqCli() = default;

void TFrmSelChqCli::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bAberta)
        return;
    m_bAberta = true;
    Periodo->Inicia();
    CmbBanco->clear();
    CmbBanco->addItem(QStringLiteral("Todos"));
    CmbAgencia->clear();
    CmbAgencia->addItem(QStringLiteral("Todas"));
    try {
        CmbBanco->addItems(m_sel->Bancos());
        CmbAgencia->addItems(m_sel->Agencias());
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    Filtra();
    TrazAFrenteDepois(this);
}

void TFrmSelChqCli::Filtra()
{
    TSelChqCli& c = *m_sel;
    c.sBanco = CmbBanco->currentIndex() > 0 ? CmbBanco->currentText() : QString();
    c.sAgencia = CmbAgencia->currentIndex() > 0 ? CmbAgencia->currentText() : QString();
    c.sNumero = EdtNumChq->text();
    c.bSemPeriodo = Periodo->SemPeriodo();
    c.bBomPara = RadBomPara->isChecked();
    c.de = Periodo->Inicio();
    c.ate = Periodo->Fim();
    try {
        c.Filtra();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    GrdCheques->clearSelection();
    GrdCheques->setRowCount(static_cast<int>(c.Linhas.size()));
    for (int i = 0; i < c.Linhas.size(); ++i) {
        const TSelChqCli::TLinha& l = c.Linhas.at(i);
        const QStringList t{QString(),
                            l.data.isValid() ? Texto::DateToStr(l.data) : QString(),
                            l.bomPara.isValid() ? Texto::DateToStr(l.bomPara) : QString(),
                            l.valor.Texto(),
                            l.sParcela,
                            l.sNumero,
                            l.sBanco,
                            l.sAgencia,
                            l.sBaixa,
                            l.sFluxo,
                            l.sCliente,
                            l.sObs};
        for (int k = 0; k < t.size(); ++k) {
            auto* it = new QTableWidgetItem(t.at(k));
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            if (k == 3)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GrdCheques->setItem(i, k, it);
        }
    }
    somaMarcadas();
}

QList<int> TFrmSelChqCli::marcadas() const
{
    QList<int> r;
    for (const QModelIndex& i : GrdCheques->selectionModel()->selectedRows())
        r << i.row();
    std::sort(r.begin(), r.end());
    return r;
}

void TFrmSelChqCli::somaMarcadas()
{
    EdtTotal->setText(m_sel->Total(marcadas()).Texto());
}

void TFrmSelChqCli::BtnUtilizarClick()
{
    TPgtFornec p(m_p);
    p.iCodPgt = iCodPgtFornec;
    try {
        p.Le();
        if (m_sel->Utiliza(p, marcadas()) >= 0)
            accept();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
}
