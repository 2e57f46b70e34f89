#include "customers/FrmNovoCadcli.h"

#include "customers/FrmDMImpCadCli.h"
#include "customers/PainelFotoCli.h"
#include "customers/PainelVeiculosCli.h"
#include "database/ErroBanco.h"
#include "online/EnviodeEmail.h"
#include "ui/AcoesLancamento.h"
#include "ui/Controles.h"
#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "core/Instalacao.h"
#include "context/Janelas.h"
#include "customers/VerificaCadCli.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"


#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QSqlField>

namespace {

const QString kNaoBalcao = QStringLiteral("Não é possível alterar os dados do cliente balcão.");

QPushButton* botaoFrmNovoCadcli(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(texto);
    b->setAutoDefault(false);
    if (texto == QLatin1String("..."))
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("......")) + 16);
    return b;
}

QLabel* rotulo(QWidget* pai, const QString& texto, const char* nome = nullptr)
{
    auto* l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// A code list: "name<TAB>code" entries, the first one none with -1.
void listaDeCodigos(QComboBox* lista, QSqlDatabase db, const QString& tabela, const QString& chave)
{
    lista->clear();
    lista->addItem(QString(), -1);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tabela, chave)))
        return;
    while (q.next()) {
        const QSqlRecord r = q.record();
        QString nome;
        for (int c = 0; c < r.count() && nome.isEmpty(); ++c)
            if (r.fieldName(c) != chave && r.field(c).metaType().id() == QMetaType::QString)
                nome = r.value(c).toString();
        const int codigo = r.value(chave).toInt();
        lista->addItem(nome + QLatin1Char('\t') + QString::number(codigo), codigo);
    }
}

} // namespace

TFrmNovoCadcli::TFrmNovoCadcli(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Cadastro(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmNovoCadcli"));
    setWindowTitle(QStringLiteral("CADASTRO DE CLIENTES"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    PgPrincipal = cria<QTabWidget>(this, "PgPrincipal");
    // The page scrolls rather than forcing the window past a 1024 x 768 screen.
    auto* rolagem = new QScrollArea(PgPrincipal);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto* pagina = new QWidget(rolagem);
    pagina->setObjectName(QStringLiteral("TabCadastro"));
    rolagem->setWidget(pagina);
    PgPrincipal->addTab(rolagem, QStringLiteral("CADASTRO"));
    criaPaginasCarteira();

    // ---- header ----
    EdtCodigo = cria<QLineEdit>(pagina, "EdtCodigo");
    EdtCodigo->setReadOnly(true);
    Dbcmbpessoa = cria<QComboBox>(pagina, "Dbcmbpessoa");
    Dbcmbpessoa->addItem(QStringLiteral("Fisica"), QStringLiteral("F"));
    Dbcmbpessoa->addItem(QStringLiteral("Juridica"), QStringLiteral("J"));
    EdtPessoa = cria<QLineEdit>(pagina, "EdtPessoa");
    EdtPessoa->setText(QStringLiteral("J"));
    EdtPessoa->hide();
    EdtRazSoc = cria<QLineEdit>(pagina, "EdtRazSoc");
    EdtFanTas = cria<QLineEdit>(pagina, "EdtFanTas");
    EdtDatNas = cria<QLineEdit>(pagina, "EdtDatNas");
    EdtDatNas->setInputMask(QStringLiteral("99/99/9999;_"));
    EdtDatCad = cria<QLineEdit>(pagina, "EdtDatCad");
    EdtDatCad->setInputMask(QStringLiteral("99/99/9999;_"));
    ChkInativo = cria<QCheckBox>(pagina, "ChkInativo");
    ChkInativo->setText(QStringLiteral("Cliente Inativo"));
    wwDbedtcpfcli = cria<QLineEdit>(pagina, "wwDbedtcpfcli");
    wwDbedtcpfcli->setToolTip(s("Dica\nÉ possivel obrigar o preenchimento e a validação do CPF/CNPJ por meio da aba: "
                                "Administração > Configurações > do programa"));
    EdtIeCli = cria<QLineEdit>(pagina, "EdtIeCli");
    CmbIndIE = cria<QComboBox>(pagina, "CmbIndIE");
    CmbIndIE->addItem(QStringLiteral("Contribuinte ICMS"), 1);
    CmbIndIE->addItem(QStringLiteral("Isento"), 2);
    CmbIndIE->addItem(s("Não contribuinte"), 9);
    EdtCcmCli = cria<QLineEdit>(pagina, "EdtCcmCli");
    EdtSuframa = cria<QLineEdit>(pagina, "EdtSuframa");
    CmbTipCli = cria<QComboBox>(pagina, "CmbTipCli");
    CmbTipCli->addItem(QString(), QString());
    CmbTipCli->addItem(QStringLiteral("Produtor rural"), QStringLiteral("L"));
    CmbTipCli->addItem(QStringLiteral("Nenhum"), QStringLiteral("N"));
    EdtProFis = cria<QLineEdit>(pagina, "EdtProFis");
    CmbEcvCli = cria<QComboBox>(pagina, "CmbEcvCli");
    CmbEcvCli->addItem(QString(), QString());
    CmbEcvCli->addItem(QStringLiteral("Solteiro"), QStringLiteral("S"));
    CmbEcvCli->addItem(QStringLiteral("Casado"), QStringLiteral("C"));
    LblCcm = rotulo(pagina, QStringLiteral("Inscr. Municipal"), "LblCcm");
    LblProFis = rotulo(pagina, s("Profissão"), "LblProFis");
    LblEcv = rotulo(pagina, QStringLiteral("Estado civil"), "LblEcv");

    auto* cab = new QGridLayout;
    cab->addWidget(rotulo(pagina, s("Código")), 0, 0);
    cab->addWidget(EdtCodigo, 0, 1);
    cab->addWidget(rotulo(pagina, QStringLiteral("Pessoa")), 0, 2);
    cab->addWidget(Dbcmbpessoa, 0, 3);
    cab->addWidget(ChkInativo, 0, 5);
    cab->addWidget(rotulo(pagina, QStringLiteral("Cliente")), 1, 0);
    cab->addWidget(EdtRazSoc, 1, 1, 1, 5);
    // The two long captions break into two lines when the page is narrow, so the page fits the
    // width of a 1024 x 768 screen beside the photo and the wallet.
    QLabel* lblFantasia = rotulo(pagina, QStringLiteral("Nome Fantasia / Apelido"));
    lblFantasia->setWordWrap(true);
    cab->addWidget(lblFantasia, 2, 0);
    cab->addWidget(EdtFanTas, 2, 1, 1, 5);
    cab->addWidget(rotulo(pagina, QStringLiteral("Nascido em")), 3, 0);
    cab->addWidget(EdtDatNas, 3, 1);
    cab->addWidget(rotulo(pagina, QStringLiteral("Cadastrado em")), 3, 2);
    cab->addWidget(EdtDatCad, 3, 3);
    cab->addWidget(rotulo(pagina, QStringLiteral("CNPJ/CPF")), 4, 0);
    cab->addWidget(wwDbedtcpfcli, 4, 1);
    cab->addWidget(rotulo(pagina, QStringLiteral("IE/RG")), 4, 2);
    cab->addWidget(EdtIeCli, 4, 3);
    cab->addWidget(rotulo(pagina, QStringLiteral("Indicador de IE")), 4, 4);
    cab->addWidget(CmbIndIE, 4, 5);
    cab->addWidget(LblCcm, 5, 0);
    cab->addWidget(EdtCcmCli, 5, 1);
    cab->addWidget(rotulo(pagina, QStringLiteral("Inscr. Suframa")), 5, 2);
    cab->addWidget(EdtSuframa, 5, 3);
    QLabel* lblTipCli = rotulo(pagina, QStringLiteral("Tipo (Apenas para NF-e)"));
    lblTipCli->setWordWrap(true);
    cab->addWidget(lblTipCli, 5, 4);
    cab->addWidget(CmbTipCli, 5, 5);
    cab->addWidget(LblProFis, 6, 0);
    cab->addWidget(EdtProFis, 6, 1, 1, 3);
    cab->addWidget(LblEcv, 6, 4);
    cab->addWidget(CmbEcvCli, 6, 5);
    for (int c : {1, 3, 5})
        cab->setColumnStretch(c, 1);
    // Room for what the short boxes hold (a CNPJ with its mask, a date, a code).
    const QFontMetrics fm(font());
    for (QLineEdit* e : {EdtDatNas, EdtDatCad})
        e->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("00/00/00000")));
    wwDbedtcpfcli->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("00.000.000/0000-000")));

    // ---- contacts ----
    auto* grpContato = new QGroupBox(QStringLiteral("DADOS PARA CONTATO"), pagina);
    PgContato = cria<QTabWidget>(grpContato, "PgContato");
    auto* telefones = new QWidget(PgContato);
    auto* mails = new QWidget(PgContato);
    PgContato->addTab(telefones, QStringLiteral("Telefones"));
    PgContato->addTab(mails, QStringLiteral("E-mails/Site"));
    const auto fone = [&](const char* nome) { return cria<QLineEdit>(telefones, nome); };
    EdtTel1 = fone("EdtTel1");
    EdtTel2 = fone("EdtTel2");
    EdtCel1 = fone("EdtCel1");
    EdtCel2 = fone("EdtCel2");
    EdtComercial = fone("EdtComercial");
    EdtRamal = fone("EdtRamal");
    EdtFax = fone("EdtFax");
    EdtRadio = fone("EdtRadio");
    CmbOpeCel1 = cria<QComboBox>(telefones, "CmbOpeCel1");
    CmbOpeCel2 = cria<QComboBox>(telefones, "CmbOpeCel2");
    for (QComboBox* c : {CmbOpeCel1, CmbOpeCel2}) {
        c->addItem(QString(), QString());
        for (const QString& o : TCadCli::Operadoras())
            c->addItem(o, o);
    }
    auto* gt = new QGridLayout(telefones);
    gt->addWidget(rotulo(telefones, QStringLiteral("Tel. 1")), 0, 0);
    gt->addWidget(EdtTel1, 0, 1);
    gt->addWidget(rotulo(telefones, QStringLiteral("Tel. 2")), 0, 2);
    gt->addWidget(EdtTel2, 0, 3);
    gt->addWidget(rotulo(telefones, QStringLiteral("Celular 1")), 1, 0);
    gt->addWidget(EdtCel1, 1, 1);
    gt->addWidget(rotulo(telefones, QStringLiteral("Operadora")), 1, 2);
    gt->addWidget(CmbOpeCel1, 1, 3);
    gt->addWidget(rotulo(telefones, QStringLiteral("Celular 2")), 2, 0);
    gt->addWidget(EdtCel2, 2, 1);
    gt->addWidget(rotulo(telefones, QStringLiteral("Operadora")), 2, 2);
    gt->addWidget(CmbOpeCel2, 2, 3);
    gt->addWidget(rotulo(telefones, QStringLiteral("Comercial")), 3, 0);
    gt->addWidget(EdtComercial, 3, 1);
    gt->addWidget(rotulo(telefones, QStringLiteral("Ramal")), 3, 2);
    gt->addWidget(EdtRamal, 3, 3);
    gt->addWidget(rotulo(telefones, QStringLiteral("Fax")), 4, 0);
    gt->addWidget(EdtFax, 4, 1);
    gt->addWidget(rotulo(telefones, s("Rádio")), 4, 2);
    gt->addWidget(EdtRadio, 4, 3);
    EdtMail = cria<QLineEdit>(mails, "EdtMail");
    EdtMail2 = cria<QLineEdit>(mails, "EdtMail2");
    EdtMailSped = cria<QLineEdit>(mails, "EdtMailSped");
    EdtSite = cria<QLineEdit>(mails, "EdtSite");
    auto* gm = new QGridLayout(mails);
    gm->addWidget(rotulo(mails, QStringLiteral("E-mail")), 0, 0);
    gm->addWidget(EdtMail, 0, 1);
    gm->addWidget(rotulo(mails, QStringLiteral("E-mail 2")), 1, 0);
    gm->addWidget(EdtMail2, 1, 1);
    gm->addWidget(rotulo(mails, QStringLiteral("E-mail SPED")), 2, 0);
    gm->addWidget(EdtMailSped, 2, 1);
    gm->addWidget(rotulo(mails, QStringLiteral("Site")), 3, 0);
    gm->addWidget(EdtSite, 3, 1);
    (new QVBoxLayout(grpContato))->addWidget(PgContato);

    auto* grpObs = new QGroupBox(s("OBSERVAÇÕES"), pagina);
    MemoObs = cria<QPlainTextEdit>(grpObs, "MemoObs");
    (new QVBoxLayout(grpObs))->addWidget(MemoObs);

    auto* grpCarteira = new QGroupBox(QStringLiteral("CARTEIRA"), pagina);
    EdtLimite = cria<QLineEdit>(grpCarteira, "EdtLimite");
    EdtLimite->setReadOnly(true);
    EdtDiasRec = cria<QLineEdit>(grpCarteira, "EdtDiasRec");
    EdtDiasRec->setReadOnly(true);
    BtnLimite = botaoFrmNovoCadcli(grpCarteira, "BtnLimite", QStringLiteral("..."));
    BtnDiasRec = botaoFrmNovoCadcli(grpCarteira, "BtnDiasRec", QStringLiteral("..."));
    auto* gc = new QGridLayout(grpCarteira);
    gc->addWidget(rotulo(grpCarteira, QStringLiteral("Limite de Compra")), 0, 0);
    gc->addWidget(EdtLimite, 0, 1);
    gc->addWidget(BtnLimite, 0, 2);
    gc->addWidget(rotulo(grpCarteira, QStringLiteral("Dias de recebimento")), 1, 0);
    gc->addWidget(EdtDiasRec, 1, 1);
    gc->addWidget(BtnDiasRec, 1, 2);
    gc->setColumnStretch(1, 1);
    for (QLineEdit* e : {EdtLimite, EdtDiasRec})
        e->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("000.000,000")));

    auto* grpBusca = new QGroupBox(s("BUSCA RÁPIDA"), pagina);
    RadNome = cria<QRadioButton>(grpBusca, "RadNome");
    RadNome->setText(QStringLiteral("Nome"));
    RadNome->setChecked(true);
    RadPlaca = cria<QRadioButton>(grpBusca, "RadPlaca");
    RadPlaca->setText(QStringLiteral("Placa"));
    RadCodigo = cria<QRadioButton>(grpBusca, "RadCodigo");
    RadCodigo->setText(s("Código"));
    EdtBusca = cria<QLineEdit>(grpBusca, "EdtBusca");
    EdtBusca->setValidator(new TValidadorMaiusculas(EdtBusca));
    ImgAjudaBusca = cria<QLabel>(grpBusca, "ImgAjudaBusca");
    ImgAjudaBusca->setText(QStringLiteral("?"));
    auto* gb = new QGridLayout(grpBusca);
    gb->addWidget(RadNome, 0, 0);
    gb->addWidget(RadPlaca, 0, 1);
    gb->addWidget(RadCodigo, 0, 2);
    gb->addWidget(EdtBusca, 1, 0, 1, 3);
    gb->addWidget(ImgAjudaBusca, 1, 3);

    PainelFoto = new TPainelFotoCli(m_p, pagina);
    PainelFoto->setObjectName(QStringLiteral("PainelFoto"));
    BtnDigital = botaoFrmNovoCadcli(pagina, "BtnDigital", s("Impressão Digital"));
    PopDigital = new QMenu(this);
    PopDigital->setObjectName(QStringLiteral("PopDigital"));
    Cadastrar1 = PopDigital->addAction(QStringLiteral("Cadastrar"));
    Cadastrar1->setObjectName(QStringLiteral("Cadastrar1"));
    Procurar1 = PopDigital->addAction(QStringLiteral("Procurar"));
    Procurar1->setObjectName(QStringLiteral("Procurar1"));
    BtnRepresentantes = botaoFrmNovoCadcli(pagina, "BtnRepresentantes", QStringLiteral("Representantes"));
    PNGButton1 = botaoFrmNovoCadcli(pagina, "PNGButton1", QStringLiteral("Localizar"));

    // ---- address pages ----
    PgEndereco = cria<QTabWidget>(pagina, "PgEndereco");
    auto* endereco = new QWidget(PgEndereco);
    auto* cobranca = new QWidget(PgEndereco);
    auto* marketing = new QWidget(PgEndereco);
    PgEndereco->addTab(endereco, s("Endereço"));
    PgEndereco->addTab(cobranca, s("End. de Cobrança"));
    PgEndereco->addTab(marketing, QStringLiteral("Marketing"));
    EdtCep = cria<QLineEdit>(endereco, "EdtCep");
    EdtCep->setInputMask(QStringLiteral("99999-999;_"));
    ImgCep = botaoFrmNovoCadcli(endereco, "ImgCep", QStringLiteral("..."));
    ImgCep->setToolTip(QStringLiteral("Pesquisar CEP (Alt+C)"));
    CmbTipEnd = cria<QComboBox>(endereco, "CmbTipEnd");
    CmbTipEnd->addItem(QString(), QString());
    for (const QString& t : TCadCli::TiposEndereco())
        CmbTipEnd->addItem(t, t);
    BtnTipEnd = botaoFrmNovoCadcli(endereco, "BtnTipEnd", QStringLiteral("..."));
    EdtLogradouro = cria<QLineEdit>(endereco, "EdtLogradouro");
    EdtNumero = cria<QLineEdit>(endereco, "EdtNumero");
    EdtComplemento = cria<QLineEdit>(endereco, "EdtComplemento");
    EdtBairro = cria<QLineEdit>(endereco, "EdtBairro");
    EdtMunicipio = cria<QLineEdit>(endereco, "EdtMunicipio");
    EdtMunicipio->setReadOnly(true);
    ImgMunicipio = botaoFrmNovoCadcli(endereco, "ImgMunicipio", QStringLiteral("..."));
    CmbUF = cria<QComboBox>(endereco, "CmbUF");
    CmbUF->addItem(QString(), QString());
    for (const QString& uf : TCadCli::UFs())
        CmbUF->addItem(uf, uf);
    CmbPais = cria<QComboBox>(endereco, "CmbPais");
    auto* ge = new QGridLayout(endereco);
    ge->addWidget(rotulo(endereco, QStringLiteral("CEP")), 0, 0);
    ge->addWidget(EdtCep, 0, 1);
    ge->addWidget(ImgCep, 0, 2);
    ge->addWidget(rotulo(endereco, QStringLiteral("Tipo")), 0, 3);
    ge->addWidget(CmbTipEnd, 0, 4);
    ge->addWidget(BtnTipEnd, 0, 5);
    ge->addWidget(rotulo(endereco, QStringLiteral("Logradouro")), 1, 0);
    ge->addWidget(EdtLogradouro, 1, 1, 1, 3);
    ge->addWidget(rotulo(endereco, s("Nº")), 1, 4);
    ge->addWidget(EdtNumero, 1, 5);
    ge->addWidget(rotulo(endereco, QStringLiteral("Complemento")), 2, 0);
    ge->addWidget(EdtComplemento, 2, 1, 1, 2);
    ge->addWidget(rotulo(endereco, QStringLiteral("Bairro")), 2, 3);
    ge->addWidget(EdtBairro, 2, 4, 1, 2);
    ge->addWidget(rotulo(endereco, s("Município")), 3, 0);
    ge->addWidget(EdtMunicipio, 3, 1, 1, 2);
    ge->addWidget(ImgMunicipio, 3, 3);
    ge->addWidget(rotulo(endereco, QStringLiteral("UF")), 3, 4);
    ge->addWidget(CmbUF, 3, 5);
    ge->addWidget(rotulo(endereco, s("País")), 4, 0);
    ge->addWidget(CmbPais, 4, 1, 1, 5);
    // Abroad the national NFS-e names the place by the country's ISO letters, the postal code (the
    // CEP box, as typed), the city and the province, and the taker by its country's tax number (the
    // CNPJ/CPF box, as typed) or why there is none.
    m_exterior.Cria(endereco, ge, 5, 6);
    LblExterior = m_exterior.Rotulo;
    CmbPaisIso = m_exterior.CmbPaisIso;
    EdtCidExt = m_exterior.EdtCidExt;
    EdtEstExt = m_exterior.EdtEstExt;
    CmbNaoNif = m_exterior.CmbNaoNif;

    DBGridEndCobr = cria<QTableView>(cobranca, "DBGridEndCobr");
    DBGridEndCobr->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEndCobr->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridEndCobr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QryEndCobr = new QSqlQueryModel(this);
    QryEndCobr->setObjectName(QStringLiteral("QryEndCobr"));
    DBGridEndCobr->setModel(QryEndCobr);
    BtnAntEnd = botaoFrmNovoCadcli(cobranca, "BtnAntEnd", QStringLiteral("Anterior"));
    BtnProxEnd = botaoFrmNovoCadcli(cobranca, "BtnProxEnd", s("Próximo"));
    BtnNovoEnd = botaoFrmNovoCadcli(cobranca, "BtnNovoEnd", QStringLiteral("Novo"));
    BtnAlterarEnd = botaoFrmNovoCadcli(cobranca, "BtnAlterarEnd", QStringLiteral("Alterar"));
    BtnExcluirEnd = botaoFrmNovoCadcli(cobranca, "BtnExcluirEnd", QStringLiteral("Excluir"));
    auto* lc = new QVBoxLayout(cobranca);
    lc->addWidget(DBGridEndCobr);
    auto* bc = new QHBoxLayout;
    for (QPushButton* b : {BtnAntEnd, BtnProxEnd, BtnNovoEnd, BtnAlterarEnd, BtnExcluirEnd})
        bc->addWidget(b);
    lc->addLayout(bc);

    CmbGrupo = cria<QComboBox>(marketing, "CmbGrupo");
    BtnGrupo = botaoFrmNovoCadcli(marketing, "BtnGrupo", QStringLiteral("..."));
    CmbMkt = cria<QComboBox>(marketing, "CmbMkt");
    BtnMkt = botaoFrmNovoCadcli(marketing, "BtnMkt", QStringLiteral("..."));
    BtnRelatorioMkt = botaoFrmNovoCadcli(marketing, "BtnRelatorioMkt", s("Relatório"));
    BtnMalaDireta = botaoFrmNovoCadcli(marketing, "BtnMalaDireta", QStringLiteral("Mala Direta"));
    auto* gk = new QGridLayout(marketing);
    gk->addWidget(rotulo(marketing, QStringLiteral("Grupo")), 0, 0);
    gk->addWidget(CmbGrupo, 0, 1);
    gk->addWidget(BtnGrupo, 0, 2);
    gk->addWidget(rotulo(marketing, QStringLiteral("Como nos conheceu?")), 1, 0);
    gk->addWidget(CmbMkt, 1, 1);
    gk->addWidget(BtnMkt, 1, 2);
    gk->addWidget(BtnRelatorioMkt, 2, 1);
    gk->addWidget(BtnMalaDireta, 2, 2);

    auto* botoesLado = new QVBoxLayout;
    botoesLado->addWidget(BtnDigital);
    botoesLado->addWidget(BtnRepresentantes);
    botoesLado->addWidget(PNGButton1);
    botoesLado->addStretch();
    auto* lado = new QHBoxLayout;
    lado->addWidget(PainelFoto);
    lado->addLayout(botoesLado);
    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(cab);
    esquerda->addWidget(grpContato);
    esquerda->addWidget(PgEndereco);
    auto* direita = new QVBoxLayout;
    direita->addWidget(grpBusca);
    direita->addLayout(lado);
    direita->addWidget(grpCarteira);
    direita->addWidget(grpObs);
    auto* corpo = new QHBoxLayout(pagina);
    corpo->addLayout(esquerda, 3);
    corpo->addLayout(direita, 2);

    // ---- vehicles ----
    // "VEÍCULOS DO CLIENTE" is the panel's own group box.
    PainelVeiculos = new TPainelVeiculosCli(m_p, this);
    PainelVeiculos->setObjectName(QStringLiteral("PainelVeiculos"));
    GrpVeiculos = PainelVeiculos->GrpVeiculos;
    LblBalcao = cria<QLabel>(this, "LblBalcao");
    LblBalcao->setWordWrap(true);
    LblBalcao->setText(s("O cliente de código 1 será considerado como cliente BALCÃO e só poderá ser usado nas janelas "
                         "de venda de produtos. Por isso, ele não terá veículos."));
    LblBalcao->hide();

    // ---- bottom buttons ----
    BtnPrimeiro = botaoFrmNovoCadcli(this, "BtnPrimeiro", QStringLiteral("Primeiro"));
    BtnUltimo = botaoFrmNovoCadcli(this, "BtnUltimo", s("Último"));
    BtnAnterior = botaoFrmNovoCadcli(this, "BtnAnterior", QStringLiteral("Anterior"));
    BtnProximo = botaoFrmNovoCadcli(this, "BtnProximo", s("Próximo"));
    BtnNovo = botaoFrmNovoCadcli(this, "BtnNovo", QStringLiteral("Novo"));
    BtnSalvar = botaoFrmNovoCadcli(this, "BtnSalvar", QStringLiteral("Salvar"));
    BtnCancelar = botaoFrmNovoCadcli(this, "BtnCancelar", QStringLiteral("Cancelar"));
    BtnImpressao = botaoFrmNovoCadcli(this, "BtnImpressao", s("Impressão / e-mail"));
    BtnAtualizar = botaoFrmNovoCadcli(this, "BtnAtualizar", QStringLiteral("Atualizar (Rede)"));
    PopImpressao = new QMenu(this);
    PopImpressao->setObjectName(QStringLiteral("PopImpressao"));
    Imprimir1 = PopImpressao->addAction(QStringLiteral("Imprimir"));
    Imprimir1->setObjectName(QStringLiteral("Imprimir1"));
    email1 = PopImpressao->addAction(QStringLiteral("e-mail"));
    email1->setObjectName(QStringLiteral("email1"));
    GerarCSV1 = PopImpressao->addAction(QStringLiteral("Gerar *.CSV de todos clientes ativos"));
    GerarCSV1->setObjectName(QStringLiteral("GerarCSV1"));
    auto* rodape = new QHBoxLayout;
    for (QPushButton* b : {BtnPrimeiro, BtnUltimo, BtnAnterior, BtnProximo, BtnNovo, BtnSalvar, BtnCancelar, BtnImpressao,
                           BtnAtualizar})
        rodape->addWidget(b);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(PgPrincipal, 5);
    lay->addWidget(LblBalcao);
    lay->addWidget(PainelVeiculos, 1);
    lay->addLayout(rodape);
    resize(1000, 740);

    // Lists may be narrower than their longest entry, so that the window fits 1024 x 768.
    for (QComboBox* c : findChildren<QComboBox*>()) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(6);
    }
    // The short fixed lists of the header show their entries whole.
    for (QComboBox* c : {Dbcmbpessoa, CmbIndIE, CmbTipCli, CmbEcvCli}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        c->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    MemoObs->setMinimumHeight(40);

    timernovo = new QTimer(this);
    timernovo->setObjectName(QStringLiteral("timernovo"));
    timernovo->setSingleShot(true);
    timernovo->setInterval(500);
    TimerVerifPes = new QTimer(this);
    TimerVerifPes->setObjectName(QStringLiteral("TimerVerifPes"));
    TimerVerifPes->setSingleShot(true);
    TimerVerifPes->setInterval(500);

    // ---- bindings ----
    const struct {
        QLineEdit* edit;
        const char* coluna;
    } edits[] = {{EdtRazSoc, "CM_RAZ_SOC"},    {EdtFanTas, "CM_FAN_TAS"},    {EdtDatNas, "CM_DAT_NAS"},
                 {EdtDatCad, "CM_DAT_CAD"},    {wwDbedtcpfcli, "CM_CNPJ_CLI"}, {EdtIeCli, "CM_IE_CLI"},
                 {EdtCcmCli, "CM_CCM_CLI"},    {EdtSuframa, "CM_SUF_RMA"},   {EdtProFis, "CM_PRO_FIS"},
                 {EdtTel1, "CM_TEL1_CLI"},     {EdtTel2, "CM_TEL2_CLI"},     {EdtCel1, "CM_TC1_CLI"},
                 {EdtCel2, "CM_TC2_CLI"},      {EdtComercial, "CM_TCM_CLI"}, {EdtRamal, "CM_RML_CLI"},
                 {EdtFax, "CM_FAX_CLI"},       {EdtRadio, "CM_RAD_CLI"},     {EdtMail, "CM_MAIL_CLI"},
                 {EdtMail2, "CM_MAIL2_CLI"},   {EdtMailSped, "CM_MAIL_SPED"}, {EdtSite, "CM_SIT_CLI"},
                 {EdtCep, "CM_CEP_CLI"},       {EdtLogradouro, "CM_LGR_DRO"}, {EdtNumero, "CM_NUM_END"},
                 {EdtComplemento, "CM_COM_PLE"}, {EdtBairro, "CM_BAI_CLI"},  {EdtMunicipio, "CM_CID_CLI"},
                 {EdtCidExt, "CM_CID_EXT"},    {EdtEstExt, "CM_EST_EXT"}};
    for (const auto& e : edits)
        ligaEdit(e.edit, e.coluna);
    ligaLista(CmbIndIE, "CM_IND_IE", true);
    ligaLista(CmbTipCli, "CM_TIP_CLI", false);
    ligaLista(CmbEcvCli, "CM_ECV_CLI", false);
    ligaLista(CmbOpeCel1, "CM_OPE_CEL1", false);
    ligaLista(CmbOpeCel2, "CM_OPE_CEL2", false);
    ligaLista(CmbTipEnd, "CM_TIP_END", false);
    ligaLista(CmbUF, "CM_UF_CLI", false);
    ligaLista(CmbPais, "CM_COD_PAIS", false);
    ligaLista(CmbPaisIso, "CM_PAIS_ISO", false);
    ligaLista(CmbNaoNif, "CM_NAO_NIF", false);
    ligaLista(CmbGrupo, "CM_COD_GRP", true);
    ligaLista(CmbMkt, "CM_COD_MKT", true);
    m_campos.insert(QStringLiteral("CM_PES_SOA"), Dbcmbpessoa);
    m_campos.insert(QStringLiteral("CM_OBS"), MemoObs);
    connect(MemoObs, &QPlainTextEdit::textChanged, this, [this] {
        if (m_mostrando)
            return;
        QString t = MemoObs->toPlainText();
        if (t.size() > 254) { // the column keeps 255; the editor takes at most 254
            t.truncate(254);
            m_mostrando = true;
            MemoObs->setPlainText(t);
            m_mostrando = false;
        }
        if (!Cadastro.DefineCampo(QStringLiteral("CM_OBS"), t))
            mostraRegistro();
        atualizaBotoes();
    });
    connect(Dbcmbpessoa, &QComboBox::activated, this, &TFrmNovoCadcli::DbcmbpessoaCloseUp);
    connect(ChkInativo, &QCheckBox::clicked, this, [this](bool marcado) {
        if (!Cadastro.DefineCampo(QStringLiteral("CM_ATI_VO"), marcado ? QStringLiteral("False") : QStringLiteral("True")))
            novoSeBalcao();
        mostraRegistro();
    });
    connect(wwDbedtcpfcli, &QLineEdit::editingFinished, this, &TFrmNovoCadcli::wwDbedtcpfcliExit);

    connect(BtnPrimeiro, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnPrimeiroClick);
    connect(BtnUltimo, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnUltimoClick);
    connect(BtnAnterior, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnAnteriorClick);
    connect(BtnProximo, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnProximoClick);
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnNovoClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnCancelarClick);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnAtualizarClick);
    connect(BtnImpressao, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnImpressaoClick);
    connect(Imprimir1, &QAction::triggered, this, &TFrmNovoCadcli::Imprimir1Click);
    connect(email1, &QAction::triggered, this, &TFrmNovoCadcli::email1Click);
    connect(GerarCSV1, &QAction::triggered, this, &TFrmNovoCadcli::GerarCSV1Click);
    connect(EdtBusca, &QLineEdit::textEdited, this, &TFrmNovoCadcli::EdtBuscaChange);
    connect(EdtBusca, &QLineEdit::returnPressed, this, &TFrmNovoCadcli::EdtBuscaKeyEnter);
    connect(ImgCep, &QPushButton::clicked, this, &TFrmNovoCadcli::ImgCepClick);
    connect(EdtCep, &QLineEdit::returnPressed, this, &TFrmNovoCadcli::ImgCepClick);
    connect(ImgMunicipio, &QPushButton::clicked, this, &TFrmNovoCadcli::ImgMunicipioClick);
    connect(PNGButton1, &QPushButton::clicked, this, &TFrmNovoCadcli::PNGButton1Click);
    connect(BtnRepresentantes, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnRepresentantesClick);
    connect(BtnDigital, &QPushButton::clicked, this, [this] { PopDigital->popup(QCursor::pos()); });
    connect(Cadastrar1, &QAction::triggered, this, &TFrmNovoCadcli::Cadastrar1Click);
    connect(Procurar1, &QAction::triggered, this, &TFrmNovoCadcli::Procurar1Click);
    connect(BtnTipEnd, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnTipEndClick);
    connect(BtnGrupo, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnGrupoClick);
    connect(BtnMkt, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnMktClick);
    connect(BtnRelatorioMkt, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnRelatorioMktClick);
    connect(BtnMalaDireta, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnMalaDiretaClick);
    connect(BtnLimite, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnLimiteClick);
    connect(BtnDiasRec, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnDiasRecClick);
    connect(BtnNovoEnd, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnNovoEndClick);
    connect(BtnAlterarEnd, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnAlterarEndClick);
    connect(BtnExcluirEnd, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnExcluirEndClick);
    connect(BtnProxEnd, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnProxEndClick);
    connect(BtnAntEnd, &QPushButton::clicked, this, &TFrmNovoCadcli::BtnAntEndClick);
    connect(timernovo, &QTimer::timeout, this, &TFrmNovoCadcli::timernovoTimer);
    connect(TimerVerifPes, &QTimer::timeout, this, &TFrmNovoCadcli::TimerVerifPesTimer);
    for (QRadioButton* r : {RadNome, RadPlaca, RadCodigo})
        connect(r, &QRadioButton::toggled, this, [this] {
            const char* linhas = RadPlaca->isChecked()    ? "Digite a placa do veículo do cliente\npara localizá-lo."
                                 : RadCodigo->isChecked() ? "Digite o código do cliente\ne tecle enter para localizá-lo."
                                                          : "Digite parte do nome do cliente\npara localizá-lo.";
            ImgAjudaBusca->setToolTip(s("INFORMAÇÃO : \n") + s(linhas));
        });
    RadNome->toggled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{EdtBusca, EdtMunicipio, EdtLimite, EdtDiasRec, ChkInativo, Dbcmbpessoa,
                                                      EdtSite, EdtMail, EdtMail2, EdtMailSped})
        w->installEventFilter(this);
    m_p.LigaPrevineFormHide(this);

    PainelVeiculos->ClienteEmEdicao = [this] { return Cadastro.Pendente(); };
    PainelVeiculos->SalvaCliente = [this] { return salva(); };
    connect(PainelVeiculos, &TPainelVeiculosCli::AbreCliente, this, [this](int iCodCli) {
        Cadastro.Abre(iCodCli);
        if (iCodCli >= Cadastro.iMaxCod) {
            Cadastro.Botoes.bAnterior = Cadastro.Botoes.bPrimeiro = true;
            Cadastro.Botoes.bProximo = Cadastro.Botoes.bUltimo = false;
        }
        aposAbrir();
    });
    connect(PainelVeiculos, &TPainelVeiculosCli::FechaCadastro, this, [this] { done(QDialog::Accepted); });
    Cadastro.VeiculoAtual = [this] {
        return TCadCli::TVeiculoAtual{PainelVeiculos->CodCtrAtual(), PainelVeiculos->ModeloAtual(), PainelVeiculos->PlacaAtual(),
                                      PainelVeiculos->Quantidade()};
    };

    PainelFoto->PreparaCamera();

    // Creation: the remembered kind, the lists, the customer to show.
    Cadastro.RestauraPessoa();
    EdtPessoa->setText(Cadastro.sPessoa);
    QDir().mkpath(Instalacao::Arquivo(QStringLiteral("Fotos_Clientes")));
    try {
        carregaListas();
        Cadastro.AbreEm(0); // the newest, until the opener's iCodAbre is shown
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    // The launcher names the customer to open from the current one after this creation: the
    // newest shown here must not become it first.
    aposAbrir(false);
}

TFrmNovoCadcli::~TFrmNovoCadcli()
{
    // QDialog's destructor hides an open window after this class's members are gone, and the
    // field that loses the focus then would call this window's slots: none may reach it from here.
    for (QObject* filho : findChildren<QObject*>())
        filho->disconnect(this);
}

// ---- bindings and presentation -------------------------------------------------------------------

void TFrmNovoCadcli::ligaEdit(QLineEdit* edit, const char* coluna)
{
    const QString col = QString::fromLatin1(coluna);
    m_campos.insert(col, edit);
    // A box takes at most what its column keeps (the masked ones keep their masks' lengths).
    LimitaPelaColuna(edit, m_p.DBAUTO(), QStringLiteral("TAB_CAD_CLI"), col);
    connect(edit, &QLineEdit::textEdited, this, [this, edit, col](const QString& texto) {
        if (m_mostrando)
            return;
        QVariant valor = texto;
        if (col == QLatin1String("CM_DAT_NAS") || col == QLatin1String("CM_DAT_CAD")) {
            // A date is read once its box is full: "01/01/29" on the way to 2999 is no date of 2029.
            const QDate d = edit->hasAcceptableInput() ? Texto::StrToDate(texto) : QDate();
            valor = d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
        } else if (col == QLatin1String("CM_CEP_CLI") && !Cadastro.Exterior()) {
            QString digitos;
            for (const QChar c : texto)
                if (c.isDigit())
                    digitos += c;
            valor = digitos;
        }
        if (!Cadastro.DefineCampo(col, valor)) {
            novoSeBalcao();
            mostraRegistro();
            return;
        }
        // The box shows what is kept (upper-case names, lower-case addresses).
        if (edit->inputMask().isEmpty()) {
            const QString normal = Cadastro.Texto(col);
            if (normal != texto) {
                const int pos = edit->cursorPosition();
                edit->setText(normal);
                edit->setCursorPosition(pos);
            }
        }
        atualizaBotoes();
    });
}

void TFrmNovoCadcli::ligaLista(QComboBox* lista, const char* coluna, bool bInteiro)
{
    const QString col = QString::fromLatin1(coluna);
    m_campos.insert(col, lista);
    connect(lista, &QComboBox::activated, this, [this, lista, col, bInteiro](int i) {
        if (m_mostrando)
            return;
        const QVariant dado = lista->itemData(i);
        QVariant valor = bInteiro ? (dado.toInt() == -1 ? QVariant(QMetaType::fromType<int>()) : QVariant(dado.toInt()))
                                  : QVariant(dado.toString());
        if (!Cadastro.DefineCampo(col, valor))
            novoSeBalcao();
        mostraRegistro();
    });
}

void TFrmNovoCadcli::mostraRegistro()
{
    m_mostrando = true;
    const auto fim = qScopeGuard([this] { m_mostrando = false; });
    const bool tem = Cadastro.TemCliente();
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it) {
        const QVariant v = Cadastro.Valor(it.key());
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) {
            if (v.typeId() == QMetaType::QDate)
                e->setText(v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy")));
            else if (e->text() != v.toString() || !e->inputMask().isEmpty())
                e->setText(v.toString());
        } else if (auto* c = qobject_cast<QComboBox*>(it.value())) {
            int i = c->findData(v.isNull() ? (c->itemData(0).typeId() == QMetaType::Int ? QVariant(-1) : QVariant(QString())) : v);
            if (i < 0 && !v.isNull())
                i = c->findData(v.toString());
            c->setCurrentIndex(std::max(0, i));
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(it.value())) {
            if (m->toPlainText() != v.toString())
                m->setPlainText(v.toString());
        }
    }
    EdtCodigo->setText(Cadastro.Codigo() > 0 ? QString::number(Cadastro.Codigo()) : QString());
    ChkInativo->setChecked(tem && Cadastro.Texto(QStringLiteral("CM_ATI_VO")) == QLatin1String("False"));
    EdtLimite->setText(tem ? Cadastro.TextoLimite() : QString());
    EdtDiasRec->setText(Cadastro.Texto(QStringLiteral("CM_DIA_FCH")));
    EdtPessoa->setText(Cadastro.sPessoa);
    apresentacaoPessoa();
    apresentacaoExterior();
    apresentacaoLinks();
    atualizaBotoes();
}

void TFrmNovoCadcli::aposAbrir(bool bDevolve)
{
    PgPrincipal->setCurrentIndex(0);
    mostraRegistro();
    const int codigo = Cadastro.Codigo();
    PainelVeiculos->MostraCliente(codigo);
    PainelFoto->MostraCliente(codigo);
    PainelVeiculos->setVisible(codigo != 1);
    LblBalcao->setVisible(codigo == 1);
    carregaEndCobr(true);
    mostraCarteira();
    if (bDevolve)
        Cadastro.Devolve(true);
}

void TFrmNovoCadcli::atualizaBotoes()
{
    const bool navegando = Cadastro.Navegando();
    BtnPrimeiro->setEnabled(navegando && Cadastro.Botoes.bPrimeiro);
    BtnAnterior->setEnabled(navegando && Cadastro.Botoes.bAnterior);
    BtnProximo->setEnabled(navegando && Cadastro.Botoes.bProximo);
    BtnUltimo->setEnabled(navegando && Cadastro.Botoes.bUltimo);
    BtnNovo->setEnabled(navegando);
    BtnImpressao->setEnabled(navegando);
    BtnAtualizar->setEnabled(navegando);
    BtnSalvar->setEnabled(!navegando);
    BtnCancelar->setEnabled(!navegando);
    PainelFoto->DefineSalvo(navegando && Cadastro.Codigo() > 0);
}

void TFrmNovoCadcli::apresentacaoPessoa()
{
    const bool fisica = Cadastro.PessoaFisica();
    // The kind's mask while the document is digits only (a CNPJ's may have capitals) or none (the
    // column keeps the characters without the punctuation); an older value with other characters
    // is shown as it is, so the user sees what to put right.
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]*$"));
    static const QRegularExpression caracteresCnpj(QStringLiteral("^([0-9]*|[0-9A-Z]{12}[0-9]{2})$"));
    const QString doc = Cadastro.Texto(QStringLiteral("CM_CNPJ_CLI"));
    // Abroad the box holds the country's tax number as typed: no mask of a Brazilian document.
    const QString mascara = Cadastro.Exterior() || !(fisica ? soDigitos : caracteresCnpj).match(doc).hasMatch() ? QString()
                            : fisica ? QStringLiteral("999.999.999-99;_")
                                     : Texto::MascaraCnpj();
    if (wwDbedtcpfcli->inputMask() != mascara) {
        wwDbedtcpfcli->setInputMask(mascara);
        // A mask taken away leaves the box without a limit: the column's again.
        LimitaPelaColuna(wwDbedtcpfcli, m_p.DBAUTO(), QStringLiteral("TAB_CAD_CLI"), QStringLiteral("CM_CNPJ_CLI"));
        wwDbedtcpfcli->setText(doc);
    }
    LblEcv->setVisible(fisica);
    CmbEcvCli->setVisible(fisica);
    LblProFis->setVisible(fisica);
    EdtProFis->setVisible(fisica);
    LblCcm->setVisible(!fisica);
    EdtCcmCli->setVisible(!fisica);
}

void TFrmNovoCadcli::apresentacaoExterior()
{
    const bool exterior = Cadastro.Exterior();
    m_exterior.Mostra(exterior);
    // A postal code abroad is no CEP: it goes as typed.
    const QString mascara = exterior ? QString() : QStringLiteral("99999-999;_");
    if (EdtCep->inputMask() != mascara) {
        EdtCep->setInputMask(mascara);
        LimitaPelaColuna(EdtCep, m_p.DBAUTO(), QStringLiteral("TAB_CAD_CLI"), QStringLiteral("CM_CEP_CLI"));
        EdtCep->setText(Cadastro.Texto(QStringLiteral("CM_CEP_CLI")));
    }
}

void TFrmNovoCadcli::apresentacaoLinks()
{
    for (QLineEdit* e : {EdtSite, EdtMail, EdtMail2, EdtMailSped}) {
        const bool link = !e->text().trimmed().isEmpty();
        QFont f = e->font();
        f.setUnderline(link);
        e->setFont(f);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Text, link ? QColor(Qt::blue) : QColor(Qt::black));
        e->setPalette(pal);
        e->setCursor(link ? Qt::PointingHandCursor : Qt::IBeamCursor);
    }
}

void TFrmNovoCadcli::focaCampo(const QString& coluna)
{
    if (coluna == QLatin1String("CM_COD_MKT") || coluna == QLatin1String("CM_COD_GRP"))
        PgEndereco->setCurrentIndex(2);
    else if (coluna == QLatin1String("CM_CEP_CLI") || coluna == QLatin1String("CM_NUM_END"))
        PgEndereco->setCurrentIndex(0);
    QWidget* w = m_campos.value(coluna);
    if (!w)
        return;
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
}

void TFrmNovoCadcli::carregaListas()
{
    QSqlDatabase db = m_p.DBAUTO();
    m_mostrando = true;
    const auto fim = qScopeGuard([this] { m_mostrando = false; });
    CmbPais->clear();
    CmbPais->addItem(QString(), QString());
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT CM_PAIS, CM_COD_IBGE FROM TAB_CAD_PAIS ORDER BY CM_PAIS")))
        while (q.next())
            CmbPais->addItem(q.value(0).toString() + QLatin1Char('\t') + q.value(1).toString(), q.value(1).toString());
    m_exterior.CarregaPaises(db);
    if (m_p.TemTabela(QStringLiteral("TAB_CAD_GRP")))
        listaDeCodigos(CmbGrupo, db, QStringLiteral("TAB_CAD_GRP"), QStringLiteral("CM_COD_GRP"));
    else if (CmbGrupo->count() == 0)
        CmbGrupo->addItem(QString(), -1);
    if (m_p.TemTabela(QStringLiteral("TAB_CAD_MKT")))
        listaDeCodigos(CmbMkt, db, QStringLiteral("TAB_CAD_MKT"), QStringLiteral("CM_COD_MKT"));
    else if (CmbMkt->count() == 0)
        CmbMkt->addItem(QString(), -1);
}

void TFrmNovoCadcli::carregaEndCobr(bool bUltimo)
{
    // The billing addresses of the customer shown, read-only; none while the table is not there.
    QSqlQuery q(m_p.DBAUTO());
    if (Cadastro.Codigo() > 0 && m_p.TemTabela(QStringLiteral("TAB_END_CLI_CBR"))) {
        q.prepare(QStringLiteral("SELECT CM_COD_END, COALESCE(CM_TIP_END, '') || ' ' || COALESCE(CM_LGR_DRO, '') || ',' || "
                                 "COALESCE(CM_NUM_END, '') AS ENDER, CM_CEP_CLI, CM_LGR_DRO, CM_NUM_END, CM_UF, CM_CID, CM_BAI, "
                                 "CM_CTO, CM_TEL1, CM_TEL2 FROM TAB_END_CLI_CBR WHERE CM_COD_CLI = :C ORDER BY CM_COD_END"));
        q.bindValue(QStringLiteral(":C"), Cadastro.Codigo());
        if (!q.exec())
            q = QSqlQuery(m_p.DBAUTO());
    }
    QryEndCobr->setQuery(std::move(q));
    while (QryEndCobr->canFetchMore())
        QryEndCobr->fetchMore();
    static const char* const titulos[] = {"", "Endereço", "CEP", "Logradouro", "Nº", "UF", "Município", "Bairro", "Contato",
                                          "Tel. 1", "Tel. 2"};
    for (int c = 0; c < QryEndCobr->columnCount() && c < int(std::size(titulos)); ++c)
        QryEndCobr->setHeaderData(c, Qt::Horizontal, s(titulos[c]));
    DBGridEndCobr->setColumnHidden(0, true);
    if (QryEndCobr->rowCount() > 0)
        DBGridEndCobr->selectRow(bUltimo ? QryEndCobr->rowCount() - 1 : 0);
}

// ---- state helpers -------------------------------------------------------------------------------

void TFrmNovoCadcli::novoSeBalcao()
{
    // The counter customer's refusal may have asked to start a new customer instead.
    if (Cadastro.bNovoCli)
        timernovo->start();
}

void TFrmNovoCadcli::timernovoTimer()
{
    timernovo->stop();
    if (!Cadastro.bNovoCli)
        return;
    Cadastro.bNovoCli = false;
    BtnNovoClick();
}

bool TFrmNovoCadcli::salva()
{
    if (Cadastro.Navegando())
        return true;
    if (!Cadastro.Salva()) {
        mostraRegistro();
        focaCampo(Cadastro.sCampoFoco);
        return false;
    }
    PgEndereco->setCurrentIndex(0);
    aposAbrir();
    return true;
}

bool TFrmNovoCadcli::salvaSePendente(const QString& pergunta)
{
    if (!Cadastro.Pendente())
        return true;
    if (m_p.Mensagens().Pergunta(pergunta, QStringLiteral("Pergunta")))
        return salva();
    Cadastro.Cancela();
    aposAbrir();
    return true;
}

bool TFrmNovoCadcli::exigeSalvo(const QString& aviso)
{
    if (Cadastro.Navegando())
        return true;
    m_p.Mensagens().Aviso(aviso, kAviso);
    return false;
}

bool TFrmNovoCadcli::clienteBalcao()
{
    if (Cadastro.Codigo() != 1)
        return false;
    m_p.Mensagens().Aviso(kNaoBalcao, kAviso);
    return true;
}

QVariant TFrmNovoCadcli::Escolha() const
{
    return Cadastro.Devolvido.iCodCli > 0 ? QVariant::fromValue(Cadastro.Devolvido) : QVariant();
}

int TFrmNovoCadcli::abreJanela(const QString& classe, const QList<QPair<const char*, QVariant>>& propriedades)
{
    return escolheJanela(classe, propriedades).iResultado;
}

Janelas::TResposta TFrmNovoCadcli::escolheJanela(const QString& classe, const QList<QPair<const char*, QVariant>>& propriedades)
{
    const std::unique_ptr<QDialog> janela =
        Janelas::CriaModal(classe, m_p, this, propriedades);
    if (!janela)
        return {};
    const auto libera = qScopeGuard([&] { m_p.AlphaBlend(this, false); });
    m_p.AlphaBlend(this, true);
    // The hand-back of the deactivation is written now: the window opened may leave its own
    // choice in the same fields, and a late deactivation must not write over it.
    Cadastro.Devolve(false);
    m_satelite = true;
    const auto fim = qScopeGuard([this] { m_satelite = false; });
    const int r = janela->exec();
    return {r, r == QDialog::Accepted ? janela->property(Janelas::kPropriedadeEscolha) : QVariant()};
}

void TFrmNovoCadcli::novoCliente(const QString& sNome, const QString& sCNPJ)
{
    if (!Cadastro.Navegando())
        return;
    Cadastro.Insere(sNome, sCNPJ);
    mostraRegistro();
    PainelVeiculos->MostraCliente(0);
    PainelFoto->MostraCliente(0);
    PainelVeiculos->show();
    LblBalcao->hide();
    carregaEndCobr(true);
    PgContato->setCurrentIndex(0);
    PgEndereco->setCurrentIndex(0);
    Dbcmbpessoa->setFocus();
}

// ---- window events -------------------------------------------------------------------------------

void TFrmNovoCadcli::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!bnovo)
        return;
    bnovo = false;
    m_p.Maximiza(this);
    PainelVeiculos->setCadFull(bCadFull);
    if (m_abreEm) {
        try {
            Cadastro.AbreEm(*m_abreEm);
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        }
        aposAbrir();
    } else {
        Cadastro.Devolve(true);
    }
    if (bCriaNovo || Cadastro.iMaxCod == 1 || (Cadastro.Navegando() && !Cadastro.TemCliente())) {
        BtnNovoClick();
        EdtRazSoc->setFocus();
    }
}

void TFrmNovoCadcli::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || m_fechando || !isVisible())
        return;
    if (isActiveWindow()) {
        if (Cadastro.Estado() != TCadCli::TEstado::Inserindo && !Cadastro.TemCliente()) {
            novoCliente();
            EdtRazSoc->setFocus();
        }
    } else {
        PainelFoto->LiberaCamera();
        if (!m_satelite)
            Cadastro.Devolve(false);
    }
}

void TFrmNovoCadcli::keyPressEvent(QKeyEvent* e)
{
    const auto aciona = [](QPushButton* b) {
        if (b->isEnabled())
            b->click();
    };
    if (e->modifiers() == Qt::AltModifier && e->key() == Qt::Key_C) {
        ImgCepClick();
        return;
    }
    if (e->modifiers() == Qt::AltModifier && e->key() == Qt::Key_F) {
        reject();
        return;
    }
    switch (e->key()) {
    case Qt::Key_F2: aciona(BtnPrimeiro); return;
    case Qt::Key_F3: aciona(BtnUltimo); return;
    case Qt::Key_F4: aciona(BtnAnterior); return;
    case Qt::Key_F5: aciona(BtnProximo); return;
    case Qt::Key_F6: aciona(BtnNovo); return;
    case Qt::Key_F7: aciona(BtnSalvar); return;
    case Qt::Key_F8: aciona(BtnCancelar); return;
    case Qt::Key_F11: aciona(BtnAtualizar); return;
    case Qt::Key_F9:
    case Qt::Key_F10: return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the data fields goes to the next field; the search and the CEP act on it.
        if (focusWidget() != EdtBusca && focusWidget() != EdtCep && !qobject_cast<QPlainTextEdit*>(focusWidget()))
            focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

bool TFrmNovoCadcli::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdtBusca && e->type() == QEvent::FocusIn)
        EdtBuscaEnter();
    else if (alvo == Dbcmbpessoa && e->type() == QEvent::FocusIn)
        Cadastro.EntraPessoa();
    else if (alvo == Dbcmbpessoa && e->type() == QEvent::FocusOut)
        apresentacaoPessoa();
    else if (alvo == ChkInativo && e->type() == QEvent::MouseButtonPress && Cadastro.Navegando() && Cadastro.TemCliente()
             && !Cadastro.Ativo())
        Cadastro.bchkbox = true;
    else if (alvo == EdtMunicipio) {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
                m_p.Mensagens().Informacao(s("Utilize a \"lupa\" ao lado para alterar o município."), s("Informação"));
                return true;
            }
        } else if (e->type() == QEvent::MouseButtonPress && EdtMunicipio->text().trimmed().isEmpty()) {
            ImgMunicipioClick();
            return true;
        }
    } else if ((alvo == EdtLimite || alvo == EdtDiasRec) && e->type() == QEvent::MouseButtonPress) {
        m_p.Mensagens().Aviso(alvo == EdtLimite ? s("Para alterar o limite do cliente clique no botão ao lado \"...\" .")
                                                : s("Para alterar os dias de pagamento da carteira do cliente clique no botão ao "
                                                    "lado \"...\" ."),
                              kAviso);
    } else if (e->type() == QEvent::MouseButtonDblClick
               && (alvo == EdtSite || alvo == EdtMail || alvo == EdtMail2 || alvo == EdtMailSped)) {
        abreLink(static_cast<QLineEdit*>(alvo));
        return true;
    }
    return QDialog::eventFilter(alvo, e);
}

void TFrmNovoCadcli::abreLink(QLineEdit* edit)
{
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty())
        return;
    if (edit == EdtSite) {
        const QString endereco = texto.contains(QLatin1String("http"), Qt::CaseInsensitive) ? texto : QStringLiteral("http://") + texto;
        if (!QDesktopServices::openUrl(QUrl(endereco)))
            m_p.Mensagens().Informacao(s("Não foi possível abrir o endereço na internet."), s("Informação"));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + texto)))
        m_p.Mensagens().Aviso(s("Não foi possível abrir o e-mail."), kAviso);
}

void TFrmNovoCadcli::done(int r)
{
    // Closing: unsaved changes are saved or dropped as the user says; a save the rules refuse
    // keeps the window open on the refused record, so nothing typed is lost without a word.
    if (Cadastro.Pendente()) {
        if (m_p.Mensagens().Pergunta(s("Os dados do cadastro foram alterados. Deseja salvá-los?"), QStringLiteral("Pergunta"))) {
            if (!salva())
                return;
        } else {
            Cadastro.Cancela();
        }
    }
    m_fechando = true;
    try {
        PainelFoto->LiberaCamera();
        Cadastro.GuardaPessoa();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    Cadastro.Devolve(true, true);
    QDialog::done(r);
}

// ---- bottom buttons ------------------------------------------------------------------------------

void TFrmNovoCadcli::BtnPrimeiroClick()
{
    Cadastro.Primeiro();
    aposAbrir();
}

void TFrmNovoCadcli::BtnUltimoClick()
{
    Cadastro.Ultimo();
    aposAbrir();
}

void TFrmNovoCadcli::BtnAnteriorClick()
{
    Cadastro.Anterior();
    aposAbrir();
}

void TFrmNovoCadcli::BtnProximoClick()
{
    Cadastro.Proximo();
    aposAbrir();
}

void TFrmNovoCadcli::BtnAtualizarClick()
{
    Cadastro.AtualizarRede();
    atualizaBotoes();
}

void TFrmNovoCadcli::BtnNovoClick()
{
    m_p.AbreCfgGer();
    if (m_p.QryCfgGer.Texto(QStringLiteral("CM_VERIF_CAD_CLI")) != QLatin1String("S")) {
        novoCliente();
        return;
    }
    // The repeated-customer check first. This window stays shown (hiding a modal window would
    // end it) but takes no input meanwhile.
    setEnabled(false);
    const std::optional<TVerificacaoCadCli> v = escolheJanela(QStringLiteral("TFrmVerificaCadCli"), {}).Escolha<TVerificacaoCadCli>();
    setEnabled(true);
    if (!v)
        return;
    if (!v->Novo()) {
        Cadastro.Abre(v->iCodCli);
        aposAbrir();
    } else {
        novoCliente(v->sNome, v->sCNPJ);
    }
}

void TFrmNovoCadcli::BtnSalvarClick()
{
    salva();
}

void TFrmNovoCadcli::BtnCancelarClick()
{
    if (Cadastro.Navegando())
        return;
    Cadastro.Cancela();
    aposAbrir();
}

// ---- quick search --------------------------------------------------------------------------------

void TFrmNovoCadcli::EdtBuscaEnter()
{
    salvaSePendente(s("As alterações no cadastro do cliente não foram salvas. Deseja salvar as alterações?"));
}

void TFrmNovoCadcli::EdtBuscaChange()
{
    const QString texto = EdtBusca->text();
    if (texto.trimmed().isEmpty() || RadCodigo->isChecked() || !Cadastro.Navegando())
        return;
    if (RadNome->isChecked()) {
        if (Cadastro.BuscaNome(texto))
            aposAbrir();
        return;
    }
    if (Cadastro.BuscaPlaca(texto)) {
        aposAbrir();
        PainelVeiculos->PosicionaPlaca(texto);
        Cadastro.Devolve(true);
    }
}

void TFrmNovoCadcli::EdtBuscaKeyEnter()
{
    if (!RadCodigo->isChecked() || !Cadastro.Navegando())
        return;
    QString texto = EdtBusca->text();
    if (texto.trimmed().isEmpty())
        return;
    Cadastro.BuscaCodigo(texto);
    EdtBusca->setText(texto);
    aposAbrir();
}

// ---- address -------------------------------------------------------------------------------------

void TFrmNovoCadcli::ImgCepClick()
{
    Cadastro.PesquisaCEP();
    novoSeBalcao();
    mostraRegistro();
    focaCampo(Cadastro.sCampoFoco);
}

void TFrmNovoCadcli::ImgMunicipioClick()
{
    if (clienteBalcao())
        return;
    if (const std::optional<TMunicipio> municipio =
            escolheJanela(QStringLiteral("TFrmSelMunicipio"), {{"sUF", Cadastro.Texto(QStringLiteral("CM_UF_CLI"))}}).Escolha<TMunicipio>()) {
        Cadastro.AplicaMunicipio(*municipio);
        novoSeBalcao();
        mostraRegistro();
    }
    CmbUF->setFocus();
}

void TFrmNovoCadcli::BtnTipEndClick()
{
    abreJanela(QStringLiteral("TFrmTrataTipoLogradouro"), {});
}

// ---- person kind and document --------------------------------------------------------------------

void TFrmNovoCadcli::DbcmbpessoaCloseUp()
{
    TimerVerifPes->start();
}

void TFrmNovoCadcli::TimerVerifPesTimer()
{
    TimerVerifPes->stop();
    Cadastro.MudaPessoa(Dbcmbpessoa->currentData().toString());
    novoSeBalcao();
    mostraRegistro();
}

void TFrmNovoCadcli::wwDbedtcpfcliExit()
{
    if (!Cadastro.TemCliente())
        return;
    const TCadCli::TSaidaCPF r = Cadastro.SaidaCPFCNPJ();
    if (r.bInformacao)
        m_p.Mensagens().Informacao(TCadCli::LinhasInformacaoCPF().join(QLatin1Char('\r')), s("Informação"));
    if (!r.sAviso.isEmpty())
        m_p.Mensagens().Aviso(r.sAviso, kAviso);
}

// ---- side buttons --------------------------------------------------------------------------------

void TFrmNovoCadcli::PNGButton1Click()
{
    if (!salvaSePendente(s("Os dados do cadastro foram alterados. Deseja salvá-los?")))
        return;
    if (const std::optional<int> cod = escolheJanela(QStringLiteral("TFrmBuscaCliente"), {}).Escolha<int>(); cod && *cod > 0) {
        Cadastro.Abre(*cod);
        aposAbrir();
    }
}

void TFrmNovoCadcli::BtnRepresentantesClick()
{
    if (clienteBalcao() || !exigeSalvo(s("Salve as alterações no cadastro de clientes antes de cadastrar um representante.")))
        return;
    PainelFoto->LiberaCamera();
    abreJanela(QStringLiteral("TFrmCadUserCli"), {{"iCodCli", Cadastro.Codigo()}});
    PainelFoto->PreparaCamera();
}

void TFrmNovoCadcli::Cadastrar1Click()
{
    if (clienteBalcao() || !exigeSalvo(s("Salve as alterações no cadastro de clientes antes de cadastrar uma DIGITAL.")))
        return;
    abreJanela(QStringLiteral("TFrmCadDigital"), {{"iCodCli", Cadastro.Codigo()}, {"bCadCli", true}, {"bRepCli", false}});
}

void TFrmNovoCadcli::Procurar1Click()
{
    if (!exigeSalvo(s("Salve as alterações no cadastro de clientes antes de cadastrar uma DIGITAL.")))
        return;
    // The reader check, where the program has it; the finder itself reports a missing reader.
    if (Janelas::Existe(QStringLiteral("TFrmTemLeitora")) && abreJanela(QStringLiteral("TFrmTemLeitora"), {}) != QDialog::Accepted) {
        m_p.Mensagens().Aviso(s("Leitora biométrica não encontrada."), kAviso);
        return;
    }
    if (const std::optional<TClienteBusca> c = ClienteBusca::DaResposta(escolheJanela(QStringLiteral("TFrmLocCliDigital"), {}))) {
        Cadastro.Abre(c->iCodCli);
        aposAbrir();
    }
}

// ---- marketing and groups ------------------------------------------------------------------------

void TFrmNovoCadcli::BtnGrupoClick()
{
    abreJanela(QStringLiteral("Tfrmcadgrpcli"), {});
    carregaListas();
    mostraRegistro();
}

void TFrmNovoCadcli::BtnMktClick()
{
    abreJanela(QStringLiteral("TFrmCadMktCli"), {});
    carregaListas();
    mostraRegistro();
}

void TFrmNovoCadcli::BtnRelatorioMktClick()
{
    if (!exigeSalvo(s("Salve as alterações antes de utilizar essa função.")))
        return;
    abreJanela(QStringLiteral("TFrmRelatMktCli"), {});
}

void TFrmNovoCadcli::BtnMalaDiretaClick()
{
    // The user's right to the launcher's mailing button; a window not in this program yet is
    // another matter, which the registry tells.
    const TAcaoLancamento* mala = AcoesLancamento::Procura(QStringLiteral("btnMaladireta"));
    if (!mala || !TLancador(m_p).DireitoBotao(mala->codigo)) {
        m_p.Mensagens().Aviso(s("Você não tem acesso a essa função. Verifique com o administrador do sistema."), kAviso);
        return;
    }
    m_p.iTagMenu = -50;
    m_p.iTagBtn = mala->codigo;
    abreJanela(mala->classe, {});
    m_p.iTagBtn = -50;
}

// ---- portfolio box -------------------------------------------------------------------------------

void TFrmNovoCadcli::BtnLimiteClick()
{
    if (Cadastro.Codigo() <= 0 && Cadastro.Navegando()) {
        m_p.Mensagens().Aviso(s("Nenhum cliente cadastrado para alterar o limite."), kAviso);
        return;
    }
    if (!exigeSalvo(s("Salve as alterações no cadastro do cliente antes de alterar o limite do cliente.")))
        return;
    if (abreJanela(QStringLiteral("TFrmNovoLimite"),
                   {{"iCodCli", Cadastro.Codigo()}, {"dLimite", Cadastro.Valor(QStringLiteral("CM_LIM_CSG")).toDouble()}})
        == QDialog::Accepted) {
        Cadastro.Abre(Cadastro.Codigo());
        aposAbrir();
    }
}

void TFrmNovoCadcli::BtnDiasRecClick()
{
    if (Cadastro.Codigo() <= 0 && Cadastro.Navegando()) {
        m_p.Mensagens().Aviso(s("Nenhum cliente cadastrado para alterar os dias de recebimento."), kAviso);
        return;
    }
    if (!exigeSalvo(s("Salve as alterações no cadastro do cliente antes de alterar os dias de recebimento.")))
        return;
    if (abreJanela(QStringLiteral("TFrmDiasVenc"),
                   {{"iCodcli", Cadastro.Codigo()}, {"sVenc", Cadastro.Texto(QStringLiteral("CM_DIA_FCH"))}})
        == QDialog::Accepted) {
        Cadastro.Abre(Cadastro.Codigo());
        aposAbrir();
    }
}

// ---- billing addresses ---------------------------------------------------------------------------

void TFrmNovoCadcli::BtnProxEndClick()
{
    const int n = QryEndCobr->rowCount();
    if (n == 0) {
        m_p.Mensagens().Aviso(s("Nenhum endereço de cobrança cadastrado para esse cliente."), kAviso);
        return;
    }
    const int atual = DBGridEndCobr->currentIndex().row();
    DBGridEndCobr->selectRow(std::min(n - 1, atual + 1));
}

void TFrmNovoCadcli::BtnAntEndClick()
{
    if (QryEndCobr->rowCount() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum endereço de cobrança cadastrado para esse cliente."), kAviso);
        return;
    }
    DBGridEndCobr->selectRow(std::max(0, DBGridEndCobr->currentIndex().row() - 1));
}

void TFrmNovoCadcli::BtnNovoEndClick()
{
    if (clienteBalcao())
        return;
    if (Cadastro.Pendente()) {
        if (!m_p.Mensagens().Pergunta(s("Necessário salvar as alterações no cadastro de cliente antes de utilizar essa função. "
                                        "Deseja salvar agora?"),
                                      QStringLiteral("Pergunta"))
            || !salva())
            return;
    }
    if (Cadastro.Codigo() <= 0) {
        m_p.Mensagens().Aviso(s("Necessário selecionar um cliente para cadastrar endereços de cobrança."), kAviso);
        return;
    }
    abreJanela(QStringLiteral("TFrmEndCobr"), {{"iCodCli", Cadastro.Codigo()}, {"iCodEnd", -1}});
    carregaEndCobr(true);
}

namespace {
int codigoEndereco(QSqlQueryModel* modelo, int linha)
{
    return modelo->record(linha).value(QStringLiteral("CM_COD_END")).toInt();
}
} // namespace

void TFrmNovoCadcli::BtnAlterarEndClick()
{
    const int linha = DBGridEndCobr->currentIndex().row();
    if (QryEndCobr->rowCount() == 0 || linha < 0) {
        m_p.Mensagens().Aviso(s("Nenhum endereço de cobrança selecionado para ser alterado."), kAviso);
        return;
    }
    abreJanela(QStringLiteral("TFrmEndCobr"), {{"iCodCli", Cadastro.Codigo()}, {"iCodEnd", codigoEndereco(QryEndCobr, linha)}});
    carregaEndCobr(false);
}

void TFrmNovoCadcli::BtnExcluirEndClick()
{
    const int linha = DBGridEndCobr->currentIndex().row();
    if (QryEndCobr->rowCount() == 0 || linha < 0) {
        m_p.Mensagens().Aviso(s("Nenhum endereço de cobrança selecionado para ser excluído."), kAviso);
        return;
    }
    if (m_p.Mensagens().Pergunta(s("Deseja excluir esse endereço de cobrança?"), QStringLiteral("Pergunta"))) {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("DELETE FROM TAB_END_CLI_CBR WHERE CM_COD_END = :E"));
        q.bindValue(QStringLiteral(":E"), codigoEndereco(QryEndCobr, linha));
        if (!q.exec())
            m_p.Mensagens().Erro(TErroBanco::texto(q.lastError()), QStringLiteral("ERRO"));
    }
    carregaEndCobr(false);
}

// ---- print, e-mail, CSV --------------------------------------------------------------------------

void TFrmNovoCadcli::BtnImpressaoClick()
{
    PopImpressao->popup(QCursor::pos());
}

bool TFrmNovoCadcli::podeImprimirFicha(const QString& avisoPendente)
{
    // The record sheet needs a saved customer other than the counter customer.
    if (Cadastro.Codigo() <= 0) {
        m_p.Mensagens().Aviso(QStringLiteral("Nenhum CLIENTE selecionado."), kAviso);
        return false;
    }
    if (!exigeSalvo(avisoPendente))
        return false;
    if (Cadastro.Codigo() == 1) {
        m_p.Mensagens().Aviso(s("Função não disponível para o cliente BALCÃO."), kAviso);
        return false;
    }
    return true;
}

void TFrmNovoCadcli::Imprimir1Click()
{
    if (!podeImprimirFicha(s("Salve as alterações antes de enviar o cadastro do cliente.")))
        return;
    TFrmDMImpCadCli impressao(m_p);
    impressao.iCodCli = Cadastro.Codigo();
    if (!impressao.Imprimir(this) && !impressao.Erro().isEmpty())
        m_p.Mensagens().Erro(impressao.Erro(), QStringLiteral("ERRO"));
}

void TFrmNovoCadcli::email1Click()
{
    if (!podeImprimirFicha(s("Salve as alterações antes de enviar o CADASTRO DO CLIENTE.")))
        return;
    const QString caminho = Texto::GeraNomeArqPDF(QStringLiteral("FICHA_") + QString::number(Cadastro.Codigo())) + QStringLiteral(".PDF");
    TFrmDMImpCadCli impressao(m_p);
    impressao.iCodCli = Cadastro.Codigo();
    if (!impressao.GerarPDF(caminho)) {
        m_p.Mensagens().Informacao(s("Não foi possível gerar o PDF."), s("Informação"));
        return;
    }
    sUltimoPDF = caminho;
    TEnviodeEmail::TPedido pedido;
    pedido.tipoEmail = TtipoEmails::tpCadCli;
    pedido.anexos = {{caminho, false}};
    // The sheet stays on file when the program has no send window.
    if (!TEnviodeEmail::AbreJanela(m_p, this, pedido))
        m_p.Mensagens().Aviso(s("O envio de e-mail não está disponível nesta versão do programa. A ficha foi gerada em:\r") + caminho,
                              kAviso);
}

void TFrmNovoCadcli::GerarCSV1Click()
{
    if (!m_p.TemAutorizacao(127))
        return;
    try {
        const auto modelo = Cadastro.ClientesAtivosCSV();
        Texto::GeraCSV(*modelo, m_p.Mensagens(), this);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
}

REGISTRA_JANELA(TFrmNovoCadcli);
