#include "slips/FrmCtrRemessas.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TFrmCtrRemessas::TFrmCtrRemessas(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), Logica(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCtrRemessas"));
    setWindowTitle(s("CONTROLE DE REMESSAS DIÁRIAS DOS BOLETOS COM REGISTRO"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* periodo = new QGroupBox(s("PERÍODO"), this);
    auto* layPer = new QHBoxLayout(periodo);
    DateIni = new QDateEdit(periodo);
    DateIni->setObjectName(QStringLiteral("DateIni"));
    DateFim = new QDateEdit(periodo);
    DateFim->setObjectName(QStringLiteral("DateFim"));
    for (QDateEdit* d : {DateIni, DateFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    CmbMes = new QComboBox(periodo);
    CmbMes->setObjectName(QStringLiteral("CmbMes"));
    CmbMes->addItems({s("Janeiro"), s("Fevereiro"), s("Março"), s("Abril"), s("Maio"), s("Junho"), s("Julho"), s("Agosto"),
                      s("Setembro"), s("Outubro"), s("Novembro"), s("Dezembro")});
    ChkSemPeriodo = new QCheckBox(s("Sem Período"), periodo);
    ChkSemPeriodo->setObjectName(QStringLiteral("ChkSemPeriodo"));
    layPer->addWidget(new QLabel(s("De"), periodo));
    layPer->addWidget(DateIni);
    layPer->addWidget(new QLabel(s("Até"), periodo));
    layPer->addWidget(DateFim);
    layPer->addWidget(new QLabel(s("ou"), periodo));
    layPer->addWidget(CmbMes);
    layPer->addWidget(ChkSemPeriodo);
    auto* config = new QGroupBox(s("CONFIGURAÇÃO"), this);
    CmbConfig = new QComboBox(config);
    CmbConfig->setObjectName(QStringLiteral("CmbConfig"));
    (new QHBoxLayout(config))->addWidget(CmbConfig);
    auto* acoes = new QGroupBox(s("COM SELECIONADA"), this);
    BtnGerar = new QPushButton(s("Gerar Remessa"), acoes);
    BtnGerar->setObjectName(QStringLiteral("BtnGerar"));
    (new QHBoxLayout(acoes))->addWidget(BtnGerar);
    topo->addWidget(periodo);
    topo->addWidget(config);
    topo->addWidget(acoes);
    lay->addLayout(topo);

    m_remessas = new QStandardItemModel(this);
    m_remessas->setHorizontalHeaderLabels({s("Data"), s("Boletos"), s("Remessa"), s("Configuração"), s("Total em Boletos")});
    m_boletos = new QStandardItemModel(this);
    m_boletos->setHorizontalHeaderLabels({s("Data"), s("Bom para"), s("Nosso Número"), s("Parcela"), s("Valor"), s("Baixa"), s("Cliente")});
    GridRemessas = new QTableView(this);
    GridRemessas->setObjectName(QStringLiteral("GridRemessas"));
    GridBoletos = new QTableView(this);
    GridBoletos->setObjectName(QStringLiteral("GridBoletos"));
    for (QTableView* g : {GridRemessas, GridBoletos}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        g->horizontalHeader()->setStretchLastSection(true);
    }
    GridRemessas->setModel(m_remessas);
    GridBoletos->setModel(m_boletos);
    lay->addWidget(GridRemessas, 2);
    lay->addWidget(GridBoletos, 3);
    lay->addWidget(new QLabel(s("Botão direito nas grades para mais opções"), this));

    auto* popRem = new QMenu(this);
    QAction* gerar = popRem->addAction(s("Gerar arquivo de remessa"));
    gerar->setObjectName(QStringLiteral("GerarArquivo1"));
    auto* popBlt = new QMenu(this);
    QAction* remover = popBlt->addAction(s("Remover da remessa"));
    remover->setObjectName(QStringLiteral("RemoverDaRemessa1"));
    connect(GridRemessas, &QTableView::customContextMenuRequested, this, [this, popRem](const QPoint& p) {
        popRem->popup(GridRemessas->viewport()->mapToGlobal(p));
    });
    connect(GridBoletos, &QTableView::customContextMenuRequested, this, [this, popBlt](const QPoint& p) {
        popBlt->popup(GridBoletos->viewport()->mapToGlobal(p));
    });
    connect(gerar, &QAction::triggered, this, &TFrmCtrRemessas::BtnGerarClick);
    connect(BtnGerar, &QPushButton::clicked, this, &TFrmCtrRemessas::BtnGerarClick);
    connect(remover, &QAction::triggered, this, &TFrmCtrRemessas::RemoverClick);
    connect(GridRemessas->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFrmCtrRemessas::MostraBoletos);
    connect(CmbConfig, QOverload<int>::of(&QComboBox::activated), this, &TFrmCtrRemessas::Filtra);
    connect(ChkSemPeriodo, &QCheckBox::clicked, this, &TFrmCtrRemessas::Filtra);
    connect(CmbMes, QOverload<int>::of(&QComboBox::activated), this, [this](int m) {
        const QDate ini(DateIni->date().year(), m + 1, 1);
        DateIni->setDate(ini);
        DateFim->setDate(ini.addMonths(1).addDays(-1));
        Filtra();
    });
    const auto confere = [this](bool bIni) {
        if (DateIni->date() > DateFim->date()) {
            m_p.Mensagens().Aviso(bIni ? s("A data \"DE\" não pode ser maior que a data \"ATÉ\".")
                                       : s("A data de \"ATÉ\" não pode ser maior que a data \"DE\"."),
                                  kAviso);
            (bIni ? DateIni : DateFim)->setDate(bIni ? DateFim->date().addDays(1 - DateFim->date().day()) : DateIni->date());
            return;
        }
        CmbMes->setCurrentIndex(DateIni->date().month() - 1);
        Filtra();
    };
    connect(DateIni, &QDateEdit::editingFinished, this, [confere] { confere(true); });
    connect(DateFim, &QDateEdit::editingFinished, this, [confere] { confere(false); });
    resize(900, 600);
}

void TFrmCtrRemessas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_iniciado)
        return;
    m_iniciado = true;
    try {
        CmbConfig->addItems(Logica.Configuracoes());
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), QStringLiteral("ERRO"));
    }
    const QDate hoje = m_p.DataServidor();
    DateFim->setDate(hoje);
    DateIni->setDate(QDate(hoje.year(), hoje.month(), 1));
    CmbMes->setCurrentIndex(hoje.month() - 1);
    Filtra();
}

int TFrmCtrRemessas::RemessaAtual() const
{
    const QModelIndex i = GridRemessas->currentIndex();
    return i.isValid() ? m_remessas->item(i.row(), 1)->data(Qt::UserRole).toInt() : -1;
}

void TFrmCtrRemessas::Filtra()
{
    const int atual = RemessaAtual();
    TFiltroRemessas f;
    f.dIni = DateIni->date();
    f.dFim = DateFim->date();
    f.bSemPeriodo = ChkSemPeriodo->isChecked();
    f.sConfiguracao = CmbConfig->currentText();
    m_remessas->removeRows(0, m_remessas->rowCount());
    try {
        for (const QVariantMap& r : Logica.Lista(f)) {
            auto* boletos = new QStandardItem(r.value(QStringLiteral("CM_COD_REM")).toString());
            boletos->setData(r.value(QStringLiteral("CM_COD_REM")).toInt(), Qt::UserRole);
            m_remessas->appendRow({new QStandardItem(r.value(QStringLiteral("CM_DATA")).toDate().toString(QStringLiteral("dd/MM/yyyy"))),
                                   boletos, new QStandardItem(r.value(QStringLiteral("CM_STA_TUS")).toString().trimmed()),
                                   new QStandardItem(r.value(QStringLiteral("CM_NOM_CFG")).toString().trimmed()),
                                   new QStandardItem(r.value(QStringLiteral("TOTAL")).isNull()
                                                         ? QString()
                                                         : Texto::FormatFloat(QStringLiteral("#,##0.00"), r.value(QStringLiteral("TOTAL")).toDouble()))});
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    int linha = 0;
    for (int i = 0; i < m_remessas->rowCount(); ++i)
        if (m_remessas->item(i, 1)->data(Qt::UserRole).toInt() == atual)
            linha = i;
    if (m_remessas->rowCount() > 0)
        GridRemessas->setCurrentIndex(m_remessas->index(linha, 0));
    MostraBoletos();
}

void TFrmCtrRemessas::MostraBoletos()
{
    m_boletos->removeRows(0, m_boletos->rowCount());
    const int rem = RemessaAtual();
    if (rem < 1)
        return;
    try {
        for (const QVariantMap& b : Logica.Boletos(rem)) {
            auto* lancado = new QStandardItem(b.value(QStringLiteral("CM_DAT_PGT")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
            lancado->setData(b.value(QStringLiteral("CM_COD_CTR_REM")).toInt(), Qt::UserRole);
            auto* baixa = new QStandardItem;
            baixa->setCheckable(true);
            baixa->setCheckState(b.value(QStringLiteral("CM_BAX_PGT")).toString().trimmed() == QLatin1String("S") ? Qt::Checked : Qt::Unchecked);
            m_boletos->appendRow({lancado, new QStandardItem(b.value(QStringLiteral("CM_BOM_PAR")).toDate().toString(QStringLiteral("dd/MM/yyyy"))),
                                  new QStandardItem(b.value(QStringLiteral("CM_NOS_NUM")).toString().trimmed()),
                                  new QStandardItem(b.value(QStringLiteral("CM_PAR_CEL")).toString().trimmed()),
                                  new QStandardItem(Texto::FormatFloat(QStringLiteral("#,##0.00"), b.value(QStringLiteral("CM_VAL_PGT")).toDouble())),
                                  baixa, new QStandardItem(b.value(QStringLiteral("CLIENTE")).toString().trimmed())});
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
}

void TFrmCtrRemessas::BtnGerarClick()
{
    const int rem = RemessaAtual();
    try {
        Logica.GeraRemessa(rem, [this](const QString& sProposto) {
            // a folder takes the name proposed
            if (!sCaminhoRemessa.isEmpty())
                return QFileInfo(sCaminhoRemessa).isDir() ? QDir(sCaminhoRemessa).filePath(sProposto) : sCaminhoRemessa;
            return QFileDialog::getSaveFileName(this, s("Salvar remessa"), sProposto, s("Arquivo texto (*.txt *.rem *.TXT *.REM)"));
        });
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    Filtra();
}

void TFrmCtrRemessas::RemoverClick()
{
    const QModelIndex i = GridBoletos->currentIndex();
    const int ctr = i.isValid() ? m_boletos->item(i.row(), 0)->data(Qt::UserRole).toInt() : -1;
    try {
        if (Logica.Remove(ctr))
            Filtra();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
}

REGISTRA_JANELA(TFrmCtrRemessas);
