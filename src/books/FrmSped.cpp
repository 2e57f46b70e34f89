#include "books/FrmSped.h"

#include "books/FrmSelContador.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSped);

namespace {

template <class W>
W* nomeadoSped(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

const QStringList kMesesSped = {
    QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),    QStringLiteral("Abril"),
    QStringLiteral("Maio"),    QStringLiteral("Junho"),     QStringLiteral("Julho"),    QStringLiteral("Agosto"),
    QStringLiteral("Setembro"), QStringLiteral("Outubro"),  QStringLiteral("Novembro"), QStringLiteral("Dezembro")};

const char* const kNaoGerados =
    "RELAÇÃO DE BLOCOS/REGISTROS QUE NÃO SÃO GERADOS\n\n"
    "BLOCO 0\nREGISTROS: 0015, 0300, 0305, 0400, 0450, 0460, 0500, 0600\n\n"
    "BLOCO B\nGERADO SEM MOVIMENTOS - IND_MOV = 1 (os dados do ISS são só dos contribuintes do Distrito Federal)\n\n"
    "BLOCO C\nREGISTROS: C105, C110, C111, C112, C113, C114, C115, C116, C120, C140, C141, C160, C165, C171, "
    "C173, C174, C175, C176, C177, C179, C195, C197, C300, C310, C320, C321, C350, C370, C390, C400, C405, C410, "
    "C420, C425, C460, C465, C470, C490, C495, C500, C510, C590, C600, C601, C610, C690, C700, C790, C791, C800, "
    "C850, C860, C890\nREGISTROS C100 - Campos: 28, 29 são informados zerados\nREGISTROS C170 - Campo 12 não é "
    "informado\n\nBLOCO D\nNENHUM REGISTRO É GERADO\n\n"
    "BLOCO E\nSÃO GERADOS E100 E E110 (débitos e créditos dos documentos; ajustes, deduções e saldo anterior "
    "zerados, a informar no programa da Receita) e, por UF de destino das vendas a consumidor final de outro estado, "
    "E300 E E310 (DIFAL e FCP dos registros C101; ajustes, deduções e saldos anteriores zerados)\nREGISTROS: E111, "
    "E112, E113, E115, E116, E200 a E250, E311, E312, E313, E316 (obrigações do DIFAL e do FCP, a informar no "
    "programa da Receita), E500 a E531\n\n"
    "BLOCO G\nNENHUM REGISTRO É GERADO\n\nBLOCO H\nREGISTROS: H030\n\nBLOCO K\nGERADO SEM MOVIMENTOS - IND_MOV = 1\n\n"
    "BLOCO 1\nÉ GERADO O REGISTRO 1010 (todos os indicadores N); nenhum outro registro é gerado";

} // namespace

TFrmSped::TFrmSped(TDMPrincipal& principal, QWidget* pai)
    : QDialog(pai), m_p(principal), m_ger(std::make_unique<TGeradorSped>(principal.DBAUTO()))
{
    setObjectName(QStringLiteral("FrmSped"));
    setWindowTitle(QStringLiteral("GERADOR SPED FISCAL"));
    resize(980, 680);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    lay->addLayout(topo);

    auto* grpBlocos = new QGroupBox(QStringLiteral("SELECIONE OS BLOCOS A SEREM GERADOS"), this);
    auto* gb = new QGridLayout(grpBlocos);
    QCheckBox** caixas[] = {&chkBloco0, &chkblocoC, &chkBlocoD, &ChkBlocoE, &chkBlocoG,
                            &chkBlocoH, &chkBlocoK, &chkBloco1, &chkBloco9};
    const char* nomes[] = {"chkBloco0", "chkblocoC", "chkBlocoD", "ChkBlocoE", "chkBlocoG",
                           "chkBlocoH", "chkBlocoK", "chkBloco1", "chkBloco9"};
    const char* rotulos[] = {"0", "C", "D", "E", "G", "H", "K", "1", "9"};
    for (int i = 0; i < 9; ++i) {
        *caixas[i] = nomeadoSped(new QCheckBox(QStringLiteral("Bloco ") + QLatin1String(rotulos[i]), grpBlocos), nomes[i]);
        (*caixas[i])->setChecked(true);
        gb->addWidget(*caixas[i], i / 5, i % 5);
    }
    topo->addWidget(grpBlocos);

    auto* grpPeriodo = new QGroupBox(QStringLiteral("PERÍODO"), this);
    auto* fp = new QFormLayout(grpPeriodo);
    Datapickini = nomeadoSped(new TEditData(grpPeriodo), "Datapickini");
    Datapickfim = nomeadoSped(new TEditData(grpPeriodo), "Datapickfim");
    CmbBoxMes = nomeadoSped(new QComboBox(grpPeriodo), "CmbBoxMes");
    CmbBoxMes->addItems(kMesesSped);
    fp->addRow(QStringLiteral("De"), Datapickini);
    fp->addRow(QStringLiteral("Até"), Datapickfim);
    fp->addRow(QStringLiteral("Mês"), CmbBoxMes);
    topo->addWidget(grpPeriodo);

    auto* grpFin = nomeadoSped(new QGroupBox(QStringLiteral("FINALIDADE"), this), "GrpRadFinalidade");
    auto* vf = new QVBoxLayout(grpFin);
    RadOriginal = nomeadoSped(new QRadioButton(QStringLiteral("Arquivo original"), grpFin), "RadOriginal");
    RadSubstituto = nomeadoSped(new QRadioButton(QStringLiteral("Arquivo substituto"), grpFin), "RadSubstituto");
    RadOriginal->setChecked(true);
    vf->addWidget(RadOriginal);
    vf->addWidget(RadSubstituto);
    topo->addWidget(grpFin);

    auto* linha2 = new QFormLayout;
    cmbPerfil = nomeadoSped(new QComboBox(this), "cmbPerfil");
    cmbPerfil->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    cmbPerfil->setCurrentIndex(2);
    cmbApuraIPI = nomeadoSped(new QComboBox(this), "cmbApuraIPI");
    cmbApuraIPI->addItems({QStringLiteral("Mensal"), QStringLiteral("Decendial")});
    cmbMotInventario = nomeadoSped(new QComboBox(this), "cmbMotInventario");
    cmbMotInventario->addItems({QStringLiteral("01 – No final no período"),
                                QStringLiteral("02 – Na mudança de forma de tributação da mercadoria (ICMS)"),
                                QStringLiteral("03 – Na solicitação da baixa cadastral, paralisação temporária e outras situações"),
                                QStringLiteral("04 – Na alteração de regime de pagamento – condição do contribuinte"),
                                QStringLiteral("05 – Por determinação dos fiscos")});
    linha2->addRow(QStringLiteral("Perfil:"), cmbPerfil);
    linha2->addRow(QStringLiteral("Período de apuração do IPI:"), cmbApuraIPI);
    linha2->addRow(QStringLiteral("Motivo do inventário:"), cmbMotInventario);
    lay->addLayout(linha2);

    auto* botoes = new QHBoxLayout;
    btnGerar = nomeadoSped(new QPushButton(QStringLiteral("Carregar Informações"), this), "btnGerar");
    cxButton1 = nomeadoSped(new QPushButton(QStringLiteral("Salvar Arquivo"), this), "cxButton1");
    cxButton2 = nomeadoSped(new QPushButton(QStringLiteral("Cadastro Contabilista"), this), "cxButton2");
    cxButton1->setEnabled(false);
    botoes->addWidget(btnGerar);
    botoes->addWidget(cxButton1);
    botoes->addStretch();
    botoes->addWidget(cxButton2);
    lay->addLayout(botoes);

    PageControl = nomeadoSped(new QTabWidget(this), "PageControl");
    auto* pagArquivo = new QWidget(PageControl);
    auto* va = new QVBoxLayout(pagArquivo);
    lblfazendo = nomeadoSped(new QLabel(QStringLiteral("Clique em CARREGAR INFORMAÇÕES para iniciar."), pagArquivo), "lblfazendo");
    MemoSped = nomeadoSped(new QPlainTextEdit(pagArquivo), "MemoSped");
    MemoSped->setReadOnly(true);
    MemoSped->setLineWrapMode(QPlainTextEdit::NoWrap);
    va->addWidget(lblfazendo);
    va->addWidget(MemoSped);
    PageControl->addTab(pagArquivo, QStringLiteral("ARQUIVO"));

    GridValidacao = CriaGradeLivro(PageControl, m_grade);
    PageControl->addTab(GridValidacao, QStringLiteral("ERROS && VALIDAÇÕES"));

    auto* pagOpcoes = new QWidget(PageControl);
    auto* vo = new QFormLayout(pagOpcoes);
    chkHsemMov = nomeadoSped(new QCheckBox(QStringLiteral("Bloco H s/ movimento"), pagOpcoes), "chkHsemMov");
    chkHTodosProd = nomeadoSped(new QCheckBox(QStringLiteral("Bloco H com todos os produtos"), pagOpcoes), "chkHTodosProd");
    chkIPIc170 = nomeadoSped(new QCheckBox(QStringLiteral("Informar IPI no Registro C170"), pagOpcoes), "chkIPIc170");
    CmbValor = nomeadoSped(new QComboBox(pagOpcoes), "CmbValor");
    CmbValor->addItems({QStringLiteral("Valor compra atual"), QStringLiteral("Valor de custo atual")});
    CmbValor->setCurrentIndex(1);
    vo->addRow(chkHsemMov);
    vo->addRow(chkHTodosProd);
    vo->addRow(chkIPIc170);
    vo->addRow(QStringLiteral("Valor utilizado para o bloco H"), CmbValor);
    PageControl->addTab(pagOpcoes, QStringLiteral("OPÇÕES"));

    auto* naoGerados = new QPlainTextEdit(QString::fromUtf8(kNaoGerados), PageControl);
    naoGerados->setReadOnly(true);
    PageControl->addTab(naoGerados, QStringLiteral("REGISTRO QUE NÃO SÃO GERADOS"));
    lay->addWidget(PageControl, 1);

    // The whole month of the fiscal clock's date (the month the documents are dated in), as "Mês"
    // shows it: a book is of a month, not of the days gone by.
    const QDate hoje = RelogioFiscal::Hoje(m_p);
    Datapickini->setDate(QDate(hoje.year(), hoje.month(), 1));
    Datapickfim->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    CmbBoxMes->setCurrentIndex(hoje.month() - 1);

    connect(CmbBoxMes, &QComboBox::activated, this, [this] { CmbBoxMesCloseUp(); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });
    // Any setting changed makes the preview another run's: it may not be saved as this one.
    const auto mudou = [this] {
        leConfig();
        cxButton1->setEnabled(m_ger->PodeSalvar());
    };
    for (QCheckBox* c : {chkBloco0, chkblocoC, chkBlocoD, ChkBlocoE, chkBlocoG, chkBlocoH, chkBlocoK, chkBloco1, chkBloco9,
                         chkHsemMov, chkHTodosProd, chkIPIc170})
        connect(c, &QCheckBox::toggled, this, mudou);
    for (QComboBox* c : {cmbPerfil, cmbApuraIPI, cmbMotInventario, CmbValor})
        connect(c, &QComboBox::currentIndexChanged, this, mudou);
    connect(RadOriginal, &QRadioButton::toggled, this, mudou);
    connect(Datapickini, &QDateEdit::dateChanged, this, mudou);
    connect(Datapickfim, &QDateEdit::dateChanged, this, mudou);
    leConfig();
}

TFrmSped::~TFrmSped() = default;

void TFrmSped::leConfig()
{
    Sped::TConfigSped& c = m_ger->cfg;
    c.dIni = Datapickini->date();
    c.dFim = Datapickfim->date();
    c.iFinalidade = RadSubstituto->isChecked() ? 1 : 0;
    c.sPerfil = cmbPerfil->currentText();
    c.iApuraIPI = cmbApuraIPI->currentIndex();
    c.iMotInventario = cmbMotInventario->currentIndex();
    c.bHsemMov = chkHsemMov->isChecked();
    c.bHTodosProd = chkHTodosProd->isChecked();
    c.bIPIc170 = chkIPIc170->isChecked();
    c.bValorCusto = CmbValor->currentIndex() == 1;
    c.bBloco0 = chkBloco0->isChecked();
    c.bBlocoC = chkblocoC->isChecked();
    c.bBlocoD = chkBlocoD->isChecked();
    c.bBlocoE = ChkBlocoE->isChecked();
    c.bBlocoG = chkBlocoG->isChecked();
    c.bBlocoH = chkBlocoH->isChecked();
    c.bBlocoK = chkBlocoK->isChecked();
    c.bBloco1 = chkBloco1->isChecked();
    c.bBloco9 = chkBloco9->isChecked();
}

void TFrmSped::CmbBoxMesCloseUp()
{
    QDate ini = Datapickini->date(), fim;
    TGeradorSped::AplicaMes(CmbBoxMes->currentIndex() + 1, ini, fim);
    Datapickini->setDate(ini);
    Datapickfim->setDate(fim);
}

void TFrmSped::btnGerarClick()
{
    leConfig();
    m_ger->hoje = RelogioFiscal::Hoje(m_p);
    btnGerar->setEnabled(false);
    m_ger->progresso = ProgressoNoRotulo(lblfazendo);
    const bool ok = m_ger->Carregar(m_p.Mensagens());
    m_ger->progresso = {};
    btnGerar->setEnabled(true);
    QList<QStringList> linhas;
    for (const LeituraSped::TProblema& pr : m_ger->Problemas())
        linhas << QStringList{pr.sLocal, pr.sCampo, pr.sDescricao};
    PreencheGradeLivro(m_grade, linhas);
    MemoSped->setPlainText(m_ger->Linhas().join(QLatin1Char('\n')));
    if (ok && !LeituraSped::DocumentosFora(m_ger->Problemas()).isEmpty()) {
        lblfazendo->setText(QStringLiteral("Processo concluído SEM documentos: verifique a aba ERROS && VALIDAÇÕES"));
        PageControl->setCurrentIndex(1);
    } else if (ok) {
        lblfazendo->setText(QStringLiteral("Processo concluído."));
    } else if (!m_ger->Problemas().isEmpty()) {
        lblfazendo->setText(QStringLiteral("Verifique a aba: ERROS && VALIDAÇÕES - e faça as correções necessárias"));
        PageControl->setCurrentIndex(1);
    }
    cxButton1->setEnabled(m_ger->PodeSalvar());
}

void TFrmSped::cxButton1Click()
{
    if (!m_ger->PodeSalvar())
        return;
    m_p.Mensagens().Aviso(
        QStringLiteral("ATENÇÃO!\nAo importar o arquivo no programa SPED EFD:\n - Será necessário Gerar as apurações de ICMS\n"
                       " - Será necessário incluir manualmente os dados do Registro E116\n"
                       "Essa função ainda está em desevolvimento e pode APRESENTAR FALHAS.\n"
                       "É necessário que você valide rigorosamente as informações carregadas antes de transmiti-las ao governo.\n"
                       "A ZAVOR NÃO SE RESPONSABILIZA POR INFORMAÇÕES INCORRETAS ENVIADAS AO GOVERNO."),
        QStringLiteral("AVISO _ IMPORTANTE"));
    const QString caminho = EscolheArquivoLivro(this, m_ger->NomeArquivo());
    if (!caminho.isEmpty())
        Salva(caminho);
}

bool TFrmSped::Salva(const QString& sCaminho)
{
    return m_ger->Salvar(m_p.Mensagens(), sCaminho);
}

void TFrmSped::cxButton2Click()
{
    TFrmSelContador f(m_p, this);
    f.exec();
}
