#include "books/FrmSintegra.h"

#include "books/GeradorSintegra.h"
#include "books/GeradorSped.h"
#include "books/GradeLivro.h"
#include "context/DMPrincipal.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSintegra);

namespace {

template <class W>
W* nomeadoSintegra(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

const QString kFormSintegra = QStringLiteral("frmsintegra");

} // namespace

TFrmSintegra::TFrmSintegra(TDMPrincipal& principal, QWidget* pai)
    : QDialog(pai), m_p(principal), m_ger(std::make_unique<TGeradorSintegra>(principal.DBAUTO()))
{
    setObjectName(QStringLiteral("FrmSintegra"));
    setWindowTitle(QStringLiteral("SINTEGRA"));
    resize(980, 640);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    lay->addLayout(topo);
    auto* grpReg = new QGroupBox(QStringLiteral("REGISTROS A SEREM GERADOS"), this);
    auto* vr = new QVBoxLayout(grpReg);
    const auto caixa = [&](const char* nome, const char* texto, bool marcada) {
        auto* c = nomeadoSintegra(new QCheckBox(QString::fromUtf8(texto), grpReg), nome);
        c->setChecked(marcada);
        vr->addWidget(c);
        return c;
    };
    chkReg10 = caixa("chkReg10", "Registro 10, 11", true);
    chkReg50 = caixa("chkReg50", "Registro 50, 54", true);
    chkReg74 = caixa("chkReg74", "Registro 74 (INVENTÁRIO)", false);
    chk74Movimentados = caixa("chk74Movimentados", "Registro 74 (apenas dos utilizados)", false);
    chkReg75 = caixa("chkReg75", "Registro 75", true);
    chkReg90 = caixa("chkReg90", "Registro 90", true);
    topo->addWidget(grpReg);

    auto* grpPeriodo = new QGroupBox(QStringLiteral("PERÍODO"), this);
    auto* fp = new QFormLayout(grpPeriodo);
    Datapickini = nomeadoSintegra(new TEditData(grpPeriodo), "Datapickini");
    Datapickfim = nomeadoSintegra(new TEditData(grpPeriodo), "Datapickfim");
    CmbBoxMes = nomeadoSintegra(new QComboBox(grpPeriodo), "CmbBoxMes");
    CmbBoxMes->addItems({QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"), QStringLiteral("Abril"),
                         QStringLiteral("Maio"), QStringLiteral("Junho"), QStringLiteral("Julho"), QStringLiteral("Agosto"),
                         QStringLiteral("Setembro"), QStringLiteral("Outubro"), QStringLiteral("Novembro"),
                         QStringLiteral("Dezembro")});
    fp->addRow(QStringLiteral("De"), Datapickini);
    fp->addRow(QStringLiteral("Até"), Datapickfim);
    fp->addRow(QStringLiteral("Mês"), CmbBoxMes);
    topo->addWidget(grpPeriodo);

    auto* fo = new QFormLayout;
    cmbconvenio = nomeadoSintegra(new QComboBox(this), "cmbconvenio");
    cmbconvenio->addItems({QStringLiteral("1 - Versao ICMS 31/99 até 30/02"), QStringLiteral("2 - Versao ICMS 69/02 até 142/02"),
                           QStringLiteral("3 - Versao ICMS 76/03")});
    cmbconvenio->setCurrentIndex(2);
    cmbnatureza = nomeadoSintegra(new QComboBox(this), "cmbnatureza");
    cmbnatureza->addItems({QStringLiteral("Interestaduais sujeitas a ST"), QStringLiteral("Interestaduais sujeitas ou não a ST"),
                           QStringLiteral("Totalidade das operações")});
    cmbnatureza->setCurrentIndex(2);
    cmbfinalidade = nomeadoSintegra(new QComboBox(this), "cmbfinalidade");
    cmbfinalidade->addItems({QStringLiteral("Normal"), QStringLiteral("Retificação total de arquivo"),
                             QStringLiteral("Retificação aditiva"), QStringLiteral("Desfazimento")});
    EdtContato = nomeadoSintegra(new QLineEdit(this), "EdtContato");
    edtTelContato = nomeadoSintegra(new QLineEdit(this), "edtTelContato");
    fo->addRow(QStringLiteral("Convênio:"), cmbconvenio);
    fo->addRow(QStringLiteral("Natureza das operações:"), cmbnatureza);
    fo->addRow(QStringLiteral("Finalidade:"), cmbfinalidade);
    fo->addRow(QStringLiteral("Contato:"), EdtContato);
    fo->addRow(QStringLiteral("Tel. Contato:"), edtTelContato);
    topo->addLayout(fo);

    PageControl = nomeadoSintegra(new QTabWidget(this), "PageControl");
    auto* pag = new QWidget(PageControl);
    auto* va = new QVBoxLayout(pag);
    auto* botoes = new QHBoxLayout;
    btnGerar = nomeadoSintegra(new QPushButton(QStringLiteral("Carregar Informações"), pag), "btnGerar");
    cxButton1 = nomeadoSintegra(new QPushButton(QStringLiteral("Salvar Arquivo"), pag), "cxButton1");
    cxButton1->setEnabled(false);
    botoes->addWidget(btnGerar);
    botoes->addWidget(cxButton1);
    botoes->addStretch();
    lblfazendo = nomeadoSintegra(new QLabel(QStringLiteral("Clique em CARREGAR INFORMAÇÕES para iniciar."), pag), "lblfazendo");
    MemoSintegra = nomeadoSintegra(new QPlainTextEdit(pag), "MemoSintegra");
    MemoSintegra->setReadOnly(true);
    MemoSintegra->setLineWrapMode(QPlainTextEdit::NoWrap);
    va->addLayout(botoes);
    va->addWidget(lblfazendo);
    va->addWidget(MemoSintegra);
    PageControl->addTab(pag, QStringLiteral("ARQUIVO"));
    GridValidacao = CriaGradeLivro(PageControl, m_grade);
    PageControl->addTab(GridValidacao, QStringLiteral("ERROS && VALIDAÇÕES"));
    auto* obs = new QPlainTextEdit(QStringLiteral(
        "OBSERVAÇÕES\n\nREGISTRO 50\n- Contem apenas as NF-e (modelo 55) de entradas e saídas.\n- Cada número "
        "inutilizado de NF-e é informado como cancelado (situação S), sem valores e com CFOP 0000.\n- O campo 14 sempre é "
        "informado zerado.\n\nREGISTRO 75\n- Os campos 8, 10 e 11 sempre são informados zerados\n\nRELAÇÃO DE REGISTROS "
        "QUE NÃO SÃO GERADOS\n51, 53, 55, 56, 60M, 60A, 60D, 60I, 60R, 61, 61R, 70, 71\n76, 77"), PageControl);
    obs->setReadOnly(true);
    PageControl->addTab(obs, QStringLiteral("REGISTRO QUE NÃO SÃO GERADOS && OBSERVAÇÕES"));
    lay->addWidget(PageControl, 1);

    // The whole month "Mês" shows, that of the fiscal clock's date.
    const QDate hoje = RelogioFiscal::Hoje(m_p);
    Datapickini->setDate(QDate(hoje.year(), hoje.month(), 1));
    Datapickfim->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    CmbBoxMes->setCurrentIndex(hoje.month() - 1);
    const QVariant conv = m_p.RecuperaStorage(kFormSintegra, QStringLiteral("cmbconvenio"), QStringLiteral("tcombobox"),
                                              QStringLiteral("ItemIndex"));
    if (conv.isValid() && conv.toInt() >= 0 && conv.toInt() < cmbconvenio->count())
        cmbconvenio->setCurrentIndex(conv.toInt());
    EdtContato->setText(m_p.RecuperaStorage(kFormSintegra, QStringLiteral("edtcontato"), QStringLiteral("tedit"),
                                            QStringLiteral("Text")).toString());
    edtTelContato->setText(m_p.RecuperaStorage(kFormSintegra, QStringLiteral("edttelcontato"), QStringLiteral("tedit"),
                                               QStringLiteral("Text")).toString());

    // Choosing a month makes it the period, as in the SPED window.
    connect(CmbBoxMes, &QComboBox::activated, this, [this] {
        QDate ini = Datapickini->date(), fim;
        TGeradorSped::AplicaMes(CmbBoxMes->currentIndex() + 1, ini, fim);
        Datapickini->setDate(ini);
        Datapickfim->setDate(fim);
    });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    const auto mudou = [this] {
        leConfig();
        cxButton1->setEnabled(m_ger->PodeSalvar());
    };
    for (QCheckBox* c : {chkReg10, chkReg50, chkReg74, chk74Movimentados, chkReg75, chkReg90})
        connect(c, &QCheckBox::toggled, this, mudou);
    for (QComboBox* c : {cmbconvenio, cmbnatureza, cmbfinalidade})
        connect(c, &QComboBox::currentIndexChanged, this, mudou);
    for (QLineEdit* e : {EdtContato, edtTelContato})
        connect(e, &QLineEdit::textChanged, this, mudou);
    connect(Datapickini, &QDateEdit::dateChanged, this, mudou);
    connect(Datapickfim, &QDateEdit::dateChanged, this, mudou);
    leConfig();
}

TFrmSintegra::~TFrmSintegra() = default;

void TFrmSintegra::leConfig()
{
    Sintegra::TConfigSintegra& c = m_ger->cfg;
    c.dIni = Datapickini->date();
    c.dFim = Datapickfim->date();
    c.iConvenio = cmbconvenio->currentIndex();
    c.iNatureza = cmbnatureza->currentIndex();
    c.iFinalidade = cmbfinalidade->currentIndex();
    c.sContato = EdtContato->text();
    c.sTelContato = edtTelContato->text();
    c.bReg10 = chkReg10->isChecked();
    c.bReg50 = chkReg50->isChecked();
    c.bReg74 = chkReg74->isChecked();
    c.bReg74Movimentados = chk74Movimentados->isChecked();
    c.bReg75 = chkReg75->isChecked();
    c.bReg90 = chkReg90->isChecked();
}

void TFrmSintegra::btnGerarClick()
{
    leConfig();
    m_ger->hoje = RelogioFiscal::Hoje(m_p);
    if (m_ger->cfg.bReg74 && m_ger->cfg.bReg74Movimentados) {
        m_ger->Carregar(m_p.Mensagens()); // tells the user
        chkReg74->setChecked(false);
        chk74Movimentados->setChecked(false);
        return;
    }
    btnGerar->setEnabled(false);
    m_ger->progresso = ProgressoNoRotulo(lblfazendo);
    const bool ok = m_ger->Carregar(m_p.Mensagens());
    m_ger->progresso = {};
    btnGerar->setEnabled(true);
    QList<QStringList> linhas;
    for (const Sintegra::TProblema& pr : m_ger->Problemas())
        linhas << QStringList{pr.sRegistro, pr.sCampo, pr.sDescricao};
    PreencheGradeLivro(m_grade, linhas);
    if (ok)
        MemoSintegra->setPlainText(m_ger->Linhas().join(QLatin1Char('\n')));
    else if (!m_ger->Problemas().isEmpty())
        lblfazendo->setText(QStringLiteral("Verifique a aba: ERROS && VALIDAÇÕES - e faça as correções necessárias"));
    cxButton1->setEnabled(m_ger->PodeSalvar());
}

void TFrmSintegra::cxButton1Click()
{
    if (!m_ger->PodeSalvar())
        return;
    const QString caminho = EscolheArquivoLivro(this, m_ger->NomeArquivo());
    if (!caminho.isEmpty())
        Salva(caminho);
}

bool TFrmSintegra::Salva(const QString& sCaminho)
{
    return m_ger->Salvar(m_p.Mensagens(), sCaminho);
}

void TFrmSintegra::done(int r)
{
    m_p.CadastraStorage(kFormSintegra, QStringLiteral("cmbconvenio"), QStringLiteral("tcombobox"), QStringLiteral("ItemIndex"),
                        QString::number(cmbconvenio->currentIndex()));
    m_p.CadastraStorage(kFormSintegra, QStringLiteral("edtcontato"), QStringLiteral("tedit"), QStringLiteral("Text"),
                        EdtContato->text());
    m_p.CadastraStorage(kFormSintegra, QStringLiteral("edttelcontato"), QStringLiteral("tedit"), QStringLiteral("Text"),
                        edtTelContato->text());
    QDialog::done(r);
}
