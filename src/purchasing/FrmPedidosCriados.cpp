#include "purchasing/FrmPedidosCriados.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/SqlLinhas.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "purchasing/CtrPedidos.h"
#include "purchasing/ImpPedido.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPedidosCriados);

TFrmPedidosCriados::TFrmPedidosCriados(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_saidas(std::make_unique<TSaidasPedido>(principal, this, false))
{
    setObjectName(s("FrmPedidosCriados"));
    setWindowTitle(s("PEDIDOS CRIADOS"));
    GridPedidos = new QTableWidget(0, 9, this);
    GridPedidos->setObjectName(s("GridPedidos"));
    GridPedidos->setHorizontalHeaderLabels({s("Data\nPedido"), s("Data\nPrevisão"), s("Número"), s("Telefone 1"), s("Telefone 2"),
                                            s("Razão Social"), s("Total"), s("Origem\nTipo"), s("Origem\nNúmero")});
    GridPedidos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPedidos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridPedidos->horizontalHeader()->setStretchLastSection(true);
    EdtEmail = new QLineEdit(this);
    EdtEmail->setObjectName(s("EdtEmail"));
    auto* grpItens = new QGroupBox(s("Produtos do Pedido"), this);
    GridItens = new QTableWidget(0, 7, grpItens);
    GridItens->setObjectName(s("GridItens"));
    GridItens->setHorizontalHeaderLabels(
        {s("Qtde."), s("Unid."), s("Código Fabricante"), s("Descrição"), s("Unitário"), s("Total"), s("Fabricante")});
    GridItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridItens->horizontalHeader()->setStretchLastSection(true);
    auto* li = new QVBoxLayout(grpItens);
    li->addWidget(GridItens);

    auto* grpSel = new QGroupBox(s("COM PEDIDO SELECIONADO"), this);
    BtnEmail = new QPushButton(s("Enviar por E-mail"), grpSel);
    BtnEmail->setObjectName(s("BtnEmail"));
    auto* mEmail = new QMenu(BtnEmail);
    mEmail->addAction(s("Enviar *.PDF por e-mail"), this, [this] { m_saidas->EnviaEmail(selecionado(), false); });
    mEmail->addAction(s("Enviar *.XLS por e-mail"), this, [this] { m_saidas->EnviaEmail(selecionado(), true); });
    BtnEmail->setMenu(mEmail);
    BtnImprimir = new QPushButton(s("Imprimir"), grpSel);
    BtnImprimir->setObjectName(s("BtnImprimir"));
    auto* mImp = new QMenu(BtnImprimir);
    mImp->addAction(s("Imprimir"), this, [this] { m_saidas->Imprimir(selecionado()); });
    mImp->addAction(s("Salvar em *.PDF"), this, [this] { m_saidas->SalvaPDF(selecionado()); });
    mImp->addAction(s("Salvar em *.XLS"), this, [this] { m_saidas->SalvaXLS(selecionado()); });
    BtnImprimir->setMenu(mImp);
    cxButton5 = new QPushButton(s("Editar"), grpSel);
    cxButton5->setObjectName(s("cxButton5"));
    auto* ls = new QHBoxLayout(grpSel);
    ls->addWidget(BtnEmail);
    ls->addWidget(BtnImprimir);
    ls->addWidget(cxButton5);

    m_saidas->EscolhePDF = [this](const QString& sSugerido) { return Texto::PedeCaminhoSalvaPDF(sSugerido, m_p.Mensagens(), this); };
    m_saidas->EscolheXLS = [this](const QString& sSugerido) {
        return QFileDialog::getSaveFileName(this, s("Salvar planilha"), Texto::PastaPDF() + QLatin1Char('/') + sSugerido, s("*.xlsx"),
                                            nullptr, QFileDialog::DontConfirmOverwrite);
    };

    auto* lemail = new QHBoxLayout;
    lemail->addWidget(new QLabel(s("E-mail - Você pode alterar aqui - <enter> para salvar"), this));
    lemail->addWidget(EdtEmail, 1);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(GridPedidos, 2);
    raiz->addLayout(lemail);
    raiz->addWidget(grpItens, 2);
    raiz->addWidget(grpSel);
    resize(960, 600);

    connect(GridPedidos, &QTableWidget::currentCellChanged, this, [this] { carregaItens(); });
    connect(GridPedidos, &QTableWidget::cellDoubleClicked, this, [this] { cxButton5Click(); });
    connect(EdtEmail, &QLineEdit::returnPressed, this, &TFrmPedidosCriados::GravaEmail);
    connect(cxButton5, &QPushButton::clicked, this, &TFrmPedidosCriados::cxButton5Click);
    m_p.LigaPrevineFormHide(this);
}

TFrmPedidosCriados::~TFrmPedidosCriados() = default;

void TFrmPedidosCriados::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    carrega();
}

int TFrmPedidosCriados::selecionado() const
{
    const int r = GridPedidos->currentRow();
    if (r < 0 || r >= GridPedidos->rowCount() || !GridPedidos->item(r, 0))
        return 0;
    return GridPedidos->item(r, 0)->data(Qt::UserRole).toInt();
}

void TFrmPedidosCriados::carrega()
{
    m_carregando = true;
    QList<QVariantMap> linhas;
    try {
        linhas = Sql::Linhas(m_p.DBAUTO(),
                             s("SELECT P.CM_COD_PED, P.CM_DAT_PED, P.CM_DAT_PREV, P.CM_NR_PED, P.CM_TOT_PED, P.CM_ORI_GEM, P.CM_NUM_ORG, "
                               "P.CM_COD_FOR, F.CM_RAZ_SOC, F.CM_TEL1_FOR, F.CM_TEL2_FOR, F.CM_MAIL_FOR FROM TAB_CAD_PED P "
                               "JOIN TAB_CAD_FOR F ON F.CM_COD_FOR = P.CM_COD_FOR WHERE P.CM_COD_PED_PREP = ? ORDER BY P.CM_COD_PED"),
                             {iCodPedidos});
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
    }
    GridPedidos->setRowCount(int(linhas.size()));
    const QString fd = s("dd/MM/yyyy");
    for (int r = 0; r < linhas.size(); ++r) {
        const QVariantMap& l = linhas[r];
        auto* d = new QTableWidgetItem(l.value(s("CM_DAT_PED")).toDate().toString(fd));
        d->setData(Qt::UserRole, l.value(s("CM_COD_PED")));
        d->setData(Qt::UserRole + 1, l.value(s("CM_COD_FOR")));
        d->setData(Qt::UserRole + 2, l.value(s("CM_MAIL_FOR")).toString().trimmed());
        GridPedidos->setItem(r, 0, d);
        const QStringList t = {l.value(s("CM_DAT_PREV")).toDate().toString(fd), l.value(s("CM_NR_PED")).toString().trimmed(),
                               l.value(s("CM_TEL1_FOR")).toString().trimmed(), l.value(s("CM_TEL2_FOR")).toString().trimmed(),
                               l.value(s("CM_RAZ_SOC")).toString().trimmed(), TCentavos::DeColuna(l.value(s("CM_TOT_PED"))).Texto(),
                               l.value(s("CM_ORI_GEM")).toString().trimmed(), l.value(s("CM_NUM_ORG")).toString()};
        for (int c = 0; c < t.size(); ++c)
            GridPedidos->setItem(r, c + 1, new QTableWidgetItem(t[c]));
    }
    if (!linhas.isEmpty())
        GridPedidos->setCurrentCell(0, 0);
    m_carregando = false;
    carregaItens();
}

void TFrmPedidosCriados::carregaItens()
{
    if (m_carregando)
        return;
    const int r = GridPedidos->currentRow();
    EdtEmail->setText(r >= 0 && GridPedidos->item(r, 0) ? GridPedidos->item(r, 0)->data(Qt::UserRole + 2).toString() : QString());
    QList<QVariantMap> itens;
    if (selecionado() > 0)
        itens = CtrPedidos::Itens(m_p, selecionado());
    GridItens->setRowCount(int(itens.size()));
    for (int i = 0; i < itens.size(); ++i) {
        const QVariantMap& l = itens[i];
        const QStringList t = {Texto::FormatFloat(s("#0.00"), l.value(s("CM_QTD_ENTR")).toDouble()),
                               l.value(s("CM_UNI_DAD_ENTR")).toString().trimmed(),
                               l.value(s("CM_COD_PEC")).toString().trimmed(),
                               l.value(s("CM_DES_ITE")).toString().trimmed(),
                               TCentavos::DeColuna(l.value(s("CM_VAL_UNI"))).Texto(),
                               TCentavos::DeColuna(l.value(s("CM_VAL_TOT"))).Texto(),
                               l.value(s("FABRICANTE")).toString().trimmed()};
        for (int c = 0; c < t.size(); ++c)
            GridItens->setItem(i, c, new QTableWidgetItem(t[c]));
    }
}

void TFrmPedidosCriados::GravaEmail()
{
    const int r = GridPedidos->currentRow();
    if (r < 0 || !GridPedidos->item(r, 0))
        return;
    try {
        ExecutaComando(m_p.DBAUTO(), s("UPDATE TAB_CAD_FOR SET CM_MAIL_FOR = ? WHERE CM_COD_FOR = ?"),
                       {EdtEmail->text().trimmed(), GridPedidos->item(r, 0)->data(Qt::UserRole + 1)});
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
        return;
    }
    GridPedidos->item(r, 0)->setData(Qt::UserRole + 2, EdtEmail->text().trimmed());
}

void TFrmPedidosCriados::cxButton5Click()
{
    const int iPed = selecionado();
    if (iPed <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum pedido selecionado."), kAviso);
        return;
    }
    Janelas::AbreModal(s("TFrmNovoPedidoProd"), m_p, this, {{"iCodPedido", iPed}});
    carrega();
}
