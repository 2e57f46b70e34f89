// The register's pages of the shown customer's credit: "CARTEIRA" (documents in portfolio, the
// period filter and the limit used and left), "PREVISTO" (planned receipts) and "LIMITES"
// (receiving limits per payment kind), and the debt notice at each customer load.
#include "customers/CarteiraCli.h"
#include "customers/FrmNovoCadcli.h"
#include "customers/FrmDMImpCarteira.h"

#include "core/FormaPagamento.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "posting/RecebimentoDocumento.h"
#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kAvisoCarteiraCli = QStringLiteral("Aviso");

QString valorCarteiraCli(TCentavos c)
{
    return c.Texto();
}

QStandardItem* itemCarteiraCli(const QString& texto, Qt::Alignment alinha = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* i = new QStandardItem(texto);
    i->setEditable(false);
    i->setTextAlignment(alinha);
    return i;
}

QTableView* gradeCarteiraCli(QWidget* pai, const char* nome, QStandardItemModel* modelo)
{
    auto* g = cria<QTableView>(pai, nome);
    g->setModel(modelo);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setAlternatingRowColors(true);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The customer's name and trade name, read-only, at the top of each page.
QGridLayout* cabecalhoCarteiraCli(QWidget* pagina, QLineEdit*& nome, QLineEdit*& fantasia, const char* sNome,
                                  const char* sFan, QToolButton*& lupa, const char* sLupa)
{
    auto* g = new QGridLayout;
    nome = cria<QLineEdit>(pagina, sNome);
    fantasia = cria<QLineEdit>(pagina, sFan);
    nome->setReadOnly(true);
    fantasia->setReadOnly(true);
    g->addWidget(new QLabel(QStringLiteral("Nome/Razão social"), pagina), 0, 0);
    g->addWidget(nome, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nome Fantasia"), pagina), 1, 0);
    g->addWidget(fantasia, 1, 1);
    lupa = cria<QToolButton>(pagina, sLupa);
    lupa->setText(QStringLiteral("..."));
    lupa->setToolTip(QStringLiteral("Pesquisar cliente"));
    g->addWidget(lupa, 0, 2);
    return g;
}

QLineEdit* caixaCarteiraCli(QWidget* pai, const char* nome)
{
    auto* e = cria<QLineEdit>(pai, nome);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Keeps a picker's date as it was when the user entered it: a refused period puts it back.
class TEntradaDataCarteiraCli : public QObject {
public:
    TEntradaDataCarteiraCli(QDateEdit* data) : QObject(data), m_data(data), m_antes(data->date()) {}
    QDate Antes() const { return m_antes; }
    void Aceita() { m_antes = m_data->date(); }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (alvo == m_data && e->type() == QEvent::FocusIn)
            m_antes = m_data->date();
        return false;
    }

private:
    QDateEdit* m_data;
    QDate m_antes;
};

} // namespace

void TFrmNovoCadcli::criaPaginasCarteira()
{
    // ---- "CARTEIRA" ----
    auto* carteira = new QWidget(PgPrincipal);
    carteira->setObjectName(QStringLiteral("TabCarteira"));
    auto* vc = new QVBoxLayout(carteira);
    vc->addLayout(cabecalhoCarteiraCli(carteira, EdtNomeCarteira, EdtFanCarteira, "EdtNomeCarteira", "EdtFanCarteira", ImgPesqCarteira,
                                      "ImgPesqCarteira"));
    auto* periodo = new QHBoxLayout;
    const QDate hoje = QDate::currentDate();
    datapickini = cria<QDateEdit>(carteira, "datapickini");
    Datapickfim = cria<QDateEdit>(carteira, "Datapickfim");
    for (QDateEdit* d : {datapickini, Datapickfim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    datapickini->setDate(QDate(hoje.year(), hoje.month(), 1));
    Datapickfim->setDate(hoje);
    CmbBoxMes = cria<QComboBox>(carteira, "CmbBoxMes");
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int m = 1; m <= 12; ++m) {
        QString sMes = br.standaloneMonthName(m);
        sMes[0] = sMes[0].toUpper();
        CmbBoxMes->addItem(sMes);
    }
    CmbBoxMes->setCurrentIndex(hoje.month() - 1);
    ChkSemPeriodo = cria<QCheckBox>(carteira, "ChkSemPeriodo");
    ChkSemPeriodo->setText(s("Sem Período"));
    ChkSemPeriodo->setChecked(true);
    periodo->addWidget(new QLabel(QStringLiteral("De"), carteira));
    periodo->addWidget(datapickini);
    periodo->addWidget(new QLabel(s("Até"), carteira));
    periodo->addWidget(Datapickfim);
    periodo->addWidget(new QLabel(s("Mês"), carteira));
    periodo->addWidget(CmbBoxMes);
    periodo->addWidget(ChkSemPeriodo);
    periodo->addStretch();
    vc->addLayout(periodo);
    auto* grpLista = new QGroupBox(QStringLiteral("EM CARTEIRA"), carteira);
    QryCarteira = new QStandardItemModel(0, 6, this);
    QryCarteira->setHorizontalHeaderLabels({QStringLiteral("Origem"), s("Número"), QStringLiteral("Cliente"),
                                            s("Informação adicional"), QStringLiteral("Data"), QStringLiteral("Valor Total")});
    GridCarteira = gradeCarteiraCli(grpLista, "GridCarteira", QryCarteira);
    (new QVBoxLayout(grpLista))->addWidget(GridCarteira);
    vc->addWidget(grpLista, 1);
    auto* grpLimite = new QGroupBox(QStringLiteral("LIMITE"), carteira);
    EdtLimTotal = caixaCarteiraCli(grpLimite, "EdtLimTotal");
    EdtLimUtilizado = caixaCarteiraCli(grpLimite, "EdtLimUtilizado");
    EdtLimDisponivel = caixaCarteiraCli(grpLimite, "EdtLimDisponivel");
    auto* hl = new QHBoxLayout(grpLimite);
    hl->addWidget(new QLabel(QStringLiteral("Total:"), grpLimite));
    hl->addWidget(EdtLimTotal);
    hl->addWidget(new QLabel(QStringLiteral("Utilizado:"), grpLimite));
    hl->addWidget(EdtLimUtilizado);
    hl->addWidget(new QLabel(s("Disponível:"), grpLimite));
    hl->addWidget(EdtLimDisponivel);
    auto* hbc = new QHBoxLayout;
    hbc->addWidget(grpLimite, 1);
    BtnImprimirCarteira = cria<QPushButton>(carteira, "BtnImprimirCarteira");
    BtnImprimirCarteira->setText(QStringLiteral("Imprimir"));
    BtnImprimirCarteira->setAutoDefault(false);
    cxButton9 = cria<QPushButton>(carteira, "cxButton9");
    cxButton9->setText(QStringLiteral("Receber"));
    cxButton9->setAutoDefault(false);
    hbc->addWidget(BtnImprimirCarteira, 0, Qt::AlignBottom);
    hbc->addWidget(cxButton9, 0, Qt::AlignBottom);
    vc->addLayout(hbc);
    PopImprimirCarteira = new QMenu(this);
    PopImprimirCarteira->setObjectName(QStringLiteral("PopImprimirCarteira"));
    connect(PopImprimirCarteira->addAction(QStringLiteral("Normal")), &QAction::triggered, this, [this] { ImprimeCarteira(false); });
    connect(PopImprimirCarteira->addAction(QStringLiteral("Detalhada")), &QAction::triggered, this,
            [this] { ImprimeCarteira(true); });
    PgPrincipal->addTab(carteira, QStringLiteral("CARTEIRA"));

    // ---- "PREVISTO" ----
    auto* previsto = new QWidget(PgPrincipal);
    previsto->setObjectName(QStringLiteral("TabPrevisto"));
    auto* vp = new QVBoxLayout(previsto);
    vp->addLayout(cabecalhoCarteiraCli(previsto, EdtNomePrevisto, EdtFanPrevisto, "EdtNomePrevisto", "EdtFanPrevisto", ImgPesqPrevisto,
                                      "ImgPesqPrevisto"));
    QryPrevisto = new QStandardItemModel(0, 4, this);
    QryPrevisto->setHorizontalHeaderLabels(
        {s("Fatura Nº"), QStringLiteral("Bom para"), QStringLiteral("Total R$\nFatura"), QStringLiteral("Total R$\nPrevisto")});
    GridPrevisto = gradeCarteiraCli(previsto, "GridPrevisto", QryPrevisto);
    vp->addWidget(GridPrevisto, 1);
    auto* ht = new QHBoxLayout;
    EdtTotPrevisto = caixaCarteiraCli(previsto, "EdtTotPrevisto");
    cxButton10 = cria<QPushButton>(previsto, "cxButton10");
    cxButton10->setText(QStringLiteral("Receber"));
    cxButton10->setAutoDefault(false);
    ht->addWidget(cxButton10);
    ht->addStretch();
    ht->addWidget(new QLabel(QStringLiteral("TOTAL R$"), previsto));
    ht->addWidget(EdtTotPrevisto);
    vp->addLayout(ht);
    PgPrincipal->addTab(previsto, QStringLiteral("PREVISTO"));

    // ---- "LIMITES" ----
    auto* limites = new QWidget(PgPrincipal);
    limites->setObjectName(QStringLiteral("TabLimites"));
    auto* vl = new QVBoxLayout(limites);
    vl->addLayout(cabecalhoCarteiraCli(limites, EdtNomeLimites, EdtFanLimites, "EdtNomeLimites", "EdtFanLimites", ImgPesqLimites,
                                      "ImgPesqLimites"));
    QryLimites = new QStandardItemModel(0, 2, this);
    QryLimites->setHorizontalHeaderLabels({QStringLiteral("Forma de Recebimento"), QStringLiteral("Limite R$")});
    GridLimites = gradeCarteiraCli(limites, "GridLimites", QryLimites);
    vl->addWidget(GridLimites, 1);
    auto* hb = new QHBoxLayout;
    BtnAdicionarLimite = cria<QPushButton>(limites, "BtnAdicionarLimite");
    BtnAdicionarLimite->setText(QStringLiteral("Adicionar"));
    BtnAdicionarLimite->setAutoDefault(false);
    BtnExcluirLimite = cria<QPushButton>(limites, "BtnExcluirLimite");
    BtnExcluirLimite->setText(QStringLiteral("Excluir"));
    BtnExcluirLimite->setAutoDefault(false);
    hb->addWidget(BtnAdicionarLimite);
    hb->addWidget(BtnExcluirLimite);
    hb->addStretch();
    vl->addLayout(hb);
    PopLimites = new QMenu(this);
    PopLimites->setObjectName(QStringLiteral("PopLimites"));
    const std::pair<const char*, QString> formas[] = {{"Cartão Débito", Codigo(TLimiteCartao::Debito)},
                                                      {"Cartão Crédito", Codigo(TLimiteCartao::Credito)},
                                                      {"Cheque", Codigo(TFormaPagamento::Cheque)},
                                                      {"Boleto", Codigo(TFormaPagamento::Boleto)},
                                                      {"DEP - DOC - TED", Codigo(TFormaPagamento::Deposito)},
                                                      {"Previsto", Codigo(TFormaPagamento::Previsto)}};
    for (const auto& [texto, sigla] : formas) {
        QAction* a = PopLimites->addAction(s(texto));
        a->setData(sigla);
        connect(a, &QAction::triggered, this, [this, a] { AdicionaLimite(a->data().toString()); });
    }
    PgPrincipal->addTab(limites, QStringLiteral("LIMITES"));

    connect(BtnAdicionarLimite, &QPushButton::clicked, this,
            [this] { PopLimites->popup(BtnAdicionarLimite->mapToGlobal(QPoint(0, BtnAdicionarLimite->height()))); });
    connect(BtnExcluirLimite, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnExcluirLimiteClick);
    connect(BtnImprimirCarteira, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnImprimirCarteiraClick);
    connect(cxButton9, &QPushButton::clicked, this, &TFrmNovoCadcli::cxButton9Click);
    connect(cxButton10, &QPushButton::clicked, this, &TFrmNovoCadcli::cxButton10Click);
    for (QToolButton* lupa : {ImgPesqCarteira, ImgPesqPrevisto, ImgPesqLimites})
        connect(lupa, &QToolButton::clicked, this, &TFrmNovoCadcli::ImgPesqClick);
    connect(ChkSemPeriodo, &QCheckBox::toggled, this, [this] { FiltraCarteira(); });
    connect(CmbBoxMes, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        const int ano = datapickini->date().year();
        const QDate inicio(ano, i + 1, 1);
        const QSignalBlocker b1(datapickini), b2(Datapickfim);
        datapickini->setDate(inicio);
        Datapickfim->setDate(inicio.addMonths(1).addDays(-1));
        FiltraCarteira();
    });
    for (QDateEdit* d : {datapickini, Datapickfim}) {
        auto* entrada = new TEntradaDataCarteiraCli(d);
        d->installEventFilter(entrada);
        connect(d, &QDateEdit::editingFinished, this, [this, d, entrada] {
            periodoMudou(d, entrada->Antes());
            entrada->Aceita();
        });
    }
}

void TFrmNovoCadcli::periodoMudou(QDateEdit* editado, const QDate& antes)
{
    if (datapickini->date() > Datapickfim->date()) {
        m_p.Mensagens().Aviso(s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."), kAvisoCarteiraCli);
        const QSignalBlocker b(editado);
        editado->setDate(antes);
        return;
    }
    CmbBoxMes->setCurrentIndex(datapickini->date().month() - 1);
    FiltraCarteira();
}

void TFrmNovoCadcli::mostraCarteira()
{
    const QString sNome = Cadastro.Texto(QStringLiteral("CM_RAZ_SOC"));
    const QString sFan = Cadastro.Texto(QStringLiteral("CM_FAN_TAS"));
    for (QLineEdit* e : {EdtNomeCarteira, EdtNomePrevisto, EdtNomeLimites})
        e->setText(sNome);
    for (QLineEdit* e : {EdtFanCarteira, EdtFanPrevisto, EdtFanLimites})
        e->setText(sFan);
    FiltraCarteira();
    FiltraPrevisto();
    FiltraLimites();
    const int iCodCli = Cadastro.Codigo();
    if (iCodCli <= 0)
        return;
    m_p.AbreCfgGer();
    if (m_p.QryCfgGer.Texto(QStringLiteral("CM_AVISO_DIV_CLI")) != QLatin1String("S"))
        return;
    try {
        const QString sAviso = CarteiraCli::AvisoDividas(m_p, iCodCli);
        if (!sAviso.isEmpty())
            m_p.Mensagens().Aviso(sAviso, kAvisoCarteiraCli);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
}

void TFrmNovoCadcli::FiltraCarteira()
{
    QryCarteira->removeRows(0, QryCarteira->rowCount());
    const int iCodCli = Cadastro.Codigo();
    if (iCodCli <= 0) {
        for (QLineEdit* e : {EdtLimTotal, EdtLimUtilizado, EdtLimDisponivel})
            e->clear();
        sTotPeriodoCarteira.clear();
        return;
    }
    CarteiraCli::TPeriodo periodo;
    periodo.bSemPeriodo = ChkSemPeriodo->isChecked();
    periodo.de = datapickini->date();
    periodo.ate = Datapickfim->date();
    try {
        const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
        for (const TItemCarteira& i : CarteiraCli::Itens(m_p, iCodCli, periodo))
            QryCarteira->appendRow({itemCarteiraCli(i.sTipo), itemCarteiraCli(i.sNumero), itemCarteiraCli(i.sCliente),
                                    itemCarteiraCli(i.sComplemento),
                                    itemCarteiraCli(i.data.toString(QStringLiteral("dd/MM/yyyy"))),
                                    itemCarteiraCli(valorCarteiraCli(i.total), direita)});
        const TCentavos limite = CarteiraCli::LimiteDeCompra(m_p, iCodCli);
        const TCentavos utilizado = CarteiraCli::Utilizado(m_p, iCodCli);
        EdtLimTotal->setText(valorCarteiraCli(limite));
        EdtLimUtilizado->setText(valorCarteiraCli(utilizado));
        EdtLimDisponivel->setText(valorCarteiraCli(limite - utilizado));
        sTotPeriodoCarteira = valorCarteiraCli(CarteiraCli::Utilizado(m_p, iCodCli, periodo));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
}

void TFrmNovoCadcli::FiltraPrevisto()
{
    QryPrevisto->removeRows(0, QryPrevisto->rowCount());
    EdtTotPrevisto->clear();
    const int iCodCli = Cadastro.Codigo();
    if (iCodCli <= 0)
        return;
    try {
        TCentavos total;
        const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
        for (const TPrevistoCli& p : CarteiraCli::Previstos(m_p, iCodCli)) {
            auto* primeiro = itemCarteiraCli(p.sNumFatura);
            primeiro->setData(p.iCodFatura, Qt::UserRole);
            QryPrevisto->appendRow({primeiro, itemCarteiraCli(p.bomPara.toString(QStringLiteral("dd/MM/yyyy"))),
                                    itemCarteiraCli(valorCarteiraCli(p.totalFatura), direita),
                                    itemCarteiraCli(valorCarteiraCli(p.previsto), direita)});
            total += p.previsto;
        }
        EdtTotPrevisto->setText(valorCarteiraCli(total));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
}

void TFrmNovoCadcli::FiltraLimites()
{
    QryLimites->removeRows(0, QryLimites->rowCount());
    const int iCodCli = Cadastro.Codigo();
    if (iCodCli <= 0)
        return;
    try {
        for (const TLimiteCli& l : CarteiraCli::Limites(m_p, iCodCli)) {
            auto* primeiro = itemCarteiraCli(l.sDescricao);
            primeiro->setData(l.iCod, Qt::UserRole);
            QryLimites->appendRow({primeiro, itemCarteiraCli(valorCarteiraCli(l.limite), Qt::AlignRight | Qt::AlignVCenter)});
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
}

bool TFrmNovoCadcli::PodeCadastrarLimite(const QString& sSigla)
{
    const int iCodCli = Cadastro.Codigo();
    // The customer's own refusals come before the rights dialog.
    if (iCodCli <= 0 || iCodCli == 1) {
        m_p.Mensagens().Aviso(CarteiraCli::MotivoSemLimite(m_p, iCodCli, sSigla), kAvisoCarteiraCli);
        return false;
    }
    if (!m_p.TemAutorizacao(242))
        return false;
    const QString sMotivo = CarteiraCli::MotivoSemLimite(m_p, iCodCli, sSigla);
    if (!sMotivo.isEmpty()) {
        m_p.Mensagens().Aviso(sMotivo, kAvisoCarteiraCli);
        return false;
    }
    return true;
}

bool TFrmNovoCadcli::CadastraLimite(const QString& sSigla, double dValor)
{
    const TCentavos valor = TCentavos::DeReais(dValor);
    if (valor.Centavos() == 0
        && !m_p.Mensagens().Pergunta(s("Atenção!!!\nDeseja definir o limite como zero?"), QStringLiteral("Pergunta")))
        return false;
    try {
        CarteiraCli::CadastraLimite(m_p, Cadastro.Codigo(), sSigla, valor);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    FiltraLimites();
    return true;
}

void TFrmNovoCadcli::AdicionaLimite(const QString& sSigla)
{
    if (!PodeCadastrarLimite(sSigla))
        return;
    const std::optional<double> informado = m_p.DevolveValor(0);
    if (!informado)
        return;
    if (CadastraLimite(sSigla, Texto::RoundTo2(*informado)))
        m_p.Mensagens().Informacao(s("Limite adiconado com sucesso."), s("Informação"));
}

void TFrmNovoCadcli::BtnExcluirLimiteClick()
{
    const QModelIndex atual = GridLimites->currentIndex();
    if (QryLimites->rowCount() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum limte para ser excluído."), kAvisoCarteiraCli);
        return;
    }
    const int linha = atual.isValid() ? atual.row() : 0;
    if (!m_p.TemAutorizacao(243))
        return;
    const QStandardItem* item = QryLimites->item(linha, 0);
    if (!m_p.Mensagens().Pergunta(s("Deseja excluir o LIMITE em: ") + item->text() + s(" - dos limites do cliente?"),
                                  QStringLiteral("Pergunta")))
        return;
    try {
        CarteiraCli::ExcluiLimite(m_p, item->data(Qt::UserRole).toInt());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    FiltraLimites();
    m_p.Mensagens().Informacao(s("O limite foi excluído com sucesso."), s("Informação"));
}

void TFrmNovoCadcli::BtnImprimirCarteiraClick()
{
    if (QryCarteira->rowCount() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum item na relação da carteira a ser impresso."), kAvisoCarteiraCli);
        return;
    }
    PopImprimirCarteira->popup(QCursor::pos());
}

bool TFrmNovoCadcli::ImprimeCarteira(bool bDetalhada)
{
    TFrmDMImpCarteira imp(m_p);
    imp.dDataIni = datapickini->date();
    imp.dDataFim = Datapickfim->date();
    imp.bSemFiltro = ChkSemPeriodo->isChecked();
    imp.iCodCliente = Cadastro.Codigo();
    imp.sTotal = EdtLimTotal->text();
    imp.sUtilizado = EdtLimUtilizado->text();
    imp.sDisponivel = EdtLimDisponivel->text();
    imp.sTotalPeriodo = sTotPeriodoCarteira;
    imp.bDetalhada = bDetalhada;
    try {
        imp.CarregaInfos();
        bDetalhada ? imp.FiltroCarteira2() : imp.FiltroCarteira();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    if (imp.Imprimir(this))
        return true;
    m_p.Mensagens().Erro(s("Não foi possível imprimir o relatório: ") + imp.Erro(), QStringLiteral("ERRO"));
    return false;
}

void TFrmNovoCadcli::cxButton9Click()
{
    const int iCodCli = Cadastro.Codigo();
    if (iCodCli <= 0 || !m_p.TemAutorizacao(46))
        return;
    const auto relista = [this] {
        FiltraCarteira();
        FiltraPrevisto();
    };
    QString sModo;
    try {
        sModo = RecebimentoDocumento::ModoCaixa(m_p);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    if (sModo == QLatin1String("QUESTIONAR")) {
        abreJanela(QStringLiteral("TFrmCaixa"), {{"iCodCli", iCodCli}, {"bReceberCarteira", true}});
        relista();
        return;
    }
    if (!m_p.bSemCaixa
        && !RecebimentoDocumento::DiaCaixaAutomaticoOk(
            m_p, s("Existe um problema seu CAIXA AUTOMÁTICO. Entre em contato com a ZAVOR INFORMATICA."), kAvisoCarteiraCli))
        return;
    TCentavos total;
    try {
        total = CarteiraCli::TotalAReceber(m_p, iCodCli);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    if (!total.Positivo()) {
        m_p.Mensagens().Aviso(s("O cliente não possui nenhuma pendência em carteira."), kAvisoCarteiraCli);
        return;
    }
    // The invoice window makes the invoice and claims the documents in one unit of work; one
    // received at another station meanwhile is told there.
    abreJanela(QStringLiteral("TFrmFatura"), {{"iCodFatura", -1},
                                              {"iCodCliente", iCodCli},
                                              {"bReceberCarteira", true},
                                              {"bCaixaAuto", true},
                                              {"icodCxa", m_p.iCodCxaAuto},
                                              {"iCodDiaCxa", m_p.iCodMovCxaAuto}});
    relista();
}

void TFrmNovoCadcli::cxButton10Click()
{
    const QModelIndex atual = GridPrevisto->currentIndex();
    if (QryPrevisto->rowCount() == 0 || !atual.isValid()) {
        m_p.Mensagens().Aviso(s("Nenhum recebimento previsto selecionado."), kAvisoCarteiraCli);
        return;
    }
    const int iCodFatura = QryPrevisto->item(atual.row(), 0)->data(Qt::UserRole).toInt();
    RecebimentoDocumento::AbrePrevisto(
        m_p, iCodFatura, [this](const QString& sClasse, const Janelas::Propriedades& props) { return abreJanela(sClasse, props); },
        s("Existe um problema seu CAIXA AUTOMÁTICO. Entre em contato com a ZAVOR INFORMATICA."), kAvisoCarteiraCli);
    FiltraPrevisto();
}

void TFrmNovoCadcli::ImgPesqClick()
{
    if (!salvaSePendente(s("Os dados do cadastro foram alterados. Deseja salvá-los?")))
        return;
    const std::optional<TClienteBusca> c =
        ClienteBusca::DaResposta(escolheJanela(QStringLiteral("TFrmLoccli"), {{"bGeral", true}, {"bBalcao", false}}));
    if (!c)
        return;
    Cadastro.Abre(c->iCodCli);
    aposAbrir();
    PgPrincipal->setCurrentWidget(PgPrincipal->findChild<QWidget*>(QStringLiteral("TabCarteira")));
}
