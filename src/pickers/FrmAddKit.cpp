#include "pickers/FrmAddKit.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "database/Sql.h"
#include "pickers/DestinoKit.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmAddKit);

namespace {
const QString kFormAddKit = QStringLiteral("FrmAddKit");

QTableWidgetItem* celulaAddKit(const QString& texto, const QVariant& dado = {})
{
    auto* c = new QTableWidgetItem(texto);
    c->setData(Qt::UserRole, dado);
    return c;
}

QString valorAddKit(TCentavos v)
{
    return Texto::FormatFloat(QStringLiteral("#0.00"), v.Reais());
}

int codigoAddKit(const QComboBox* c)
{
    return c->currentIndex() < 0 ? -1 : c->currentData().toInt();
}
} // namespace

TFrmAddKit::TFrmAddKit(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_logica(principal)
{
    setObjectName(kFormAddKit);
    setWindowTitle(QStringLiteral("ADICIONAR KIT"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    EdtPesqKit = cria<QLineEdit>(this, "EdtPesqKit");
    EdtPesqKit->setMaxLength(50);
    PageAplicacao = cria<QTabWidget>(this, "PageAplicacao");
    TabAplicSimples = cria<QWidget>(PageAplicacao, "TabAplicSimples");
    TabAplicEspecifica = cria<QWidget>(PageAplicacao, "TabAplicEspecifica");
    PageAplicacao->addTab(TabAplicSimples, QStringLiteral("Aplicação simples"));
    PageAplicacao->addTab(TabAplicEspecifica, QStringLiteral("Aplicação específica"));
    EdtPesqVec = cria<QLineEdit>(TabAplicSimples, "EdtPesqVec");
    connect(EdtPesqVec, &QLineEdit::textEdited, EdtPesqVec, [this](const QString& t) {
        const int pos = EdtPesqVec->cursorPosition();
        EdtPesqVec->setText(t.toUpper());
        EdtPesqVec->setCursorPosition(pos);
    });
    ChkFiltroAplicSimples = cria<QCheckBox>(TabAplicSimples, "ChkFiltroAplicSimples");
    ChkFiltroAplicSimples->setText(QStringLiteral("Ativar esse filtro"));
    {
        auto* l = new QHBoxLayout(TabAplicSimples);
        l->addWidget(new QLabel(QStringLiteral("Aplicação:"), TabAplicSimples));
        l->addWidget(EdtPesqVec, 1);
        l->addWidget(ChkFiltroAplicSimples);
    }
    const struct {
        QCheckBox* TFrmAddKit::*caixa;
        QComboBox* TFrmAddKit::*lista;
        const char* nomeCaixa;
        const char* nomeLista;
        const char* titulo;
        bool marcada;
    } atributos[] = {
        {&TFrmAddKit::chkMontadora, &TFrmAddKit::DbCmbMontadora, "chkMontadora", "DbCmbMontadora", "Montadora", true},
        {&TFrmAddKit::chkModelo, &TFrmAddKit::DbCmbModelo, "chkModelo", "DbCmbModelo", "Modelo", true},
        {&TFrmAddKit::chkVersao, &TFrmAddKit::DbCmbVersao, "chkVersao", "DbCmbVersao", "Versão", false},
        {&TFrmAddKit::chkAno, &TFrmAddKit::cmbAno, "chkAno", "cmbAno", "Ano", true},
        {&TFrmAddKit::chkMotor, &TFrmAddKit::dbCmbMotor, "chkMotor", "dbCmbMotor", "Motor", false},
        {&TFrmAddKit::chkCombustivel, &TFrmAddKit::dbCmbcombustivel, "chkCombustivel", "dbCmbcombustivel", "Combustível", false},
        {&TFrmAddKit::chktransmissao, &TFrmAddKit::dbCmbTransmissao, "chktransmissao", "dbCmbTransmissao", "Transmissão", false},
        {&TFrmAddKit::chkCor, &TFrmAddKit::DbCmbCor, "chkCor", "DbCmbCor", "Cor", false},
    };
    auto* grade = new QGridLayout(TabAplicEspecifica);
    int i = 0;
    for (const auto& a : atributos) {
        QCheckBox* c = cria<QCheckBox>(TabAplicEspecifica, a.nomeCaixa);
        c->setText(QString::fromUtf8(a.titulo));
        c->setChecked(a.marcada);
        QComboBox* l = cria<QComboBox>(TabAplicEspecifica, a.nomeLista);
        l->setMinimumContentsLength(14);
        l->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        this->*a.caixa = c;
        this->*a.lista = l;
        grade->addWidget(c, (i % 4) * 1, (i / 4) * 2);
        grade->addWidget(l, (i % 4) * 1, (i / 4) * 2 + 1);
        ++i;
        connect(c, &QCheckBox::clicked, this, &TFrmAddKit::Filtra);
    }

    DbgridKit = CriaGradeLeitura(this, "DbgridKit", {QStringLiteral("Kit"), QStringLiteral("Observações")});
    DbgridKit->setColumnWidth(0, 220);
    DbGridItemKit = CriaGradeLeitura(this, "DbGridItemKit",
                                     {QStringLiteral("Tipo"), QStringLiteral("Qtde."), QStringLiteral("Cód. Produto"),
                                      QStringLiteral("Descrição"), QStringLiteral("Val. Unit."), QStringLiteral("Total")});
    DbGridItemKit->setColumnWidth(3, 220);
    StkAplicacao = cria<QStackedWidget>(this, "StkAplicacao");
    dbGridAplicacao = CriaGradeLeitura(StkAplicacao, "dbGridAplicacao", {QStringLiteral("Aplicação")});
    DbRichAplic = cria<QTextEdit>(StkAplicacao, "DbRichAplic");
    DbRichAplic->setReadOnly(true);
    StkAplicacao->addWidget(dbGridAplicacao);
    StkAplicacao->addWidget(DbRichAplic);
    StkAplicacao->setMaximumHeight(110);

    ChkAtuValKit = cria<QCheckBox>(this, "ChkAtuValKit");
    ChkAtuValKit->setText(QStringLiteral("Atualizar valores dos produtos cadastrados no estoque ao incluir na OS."));
    ChkAtuValKit->setVisible(false);
    Btnkit = CriaBotao(this, "Btnkit", QStringLiteral("Novo KIT"));
    // Shown as the launcher shows its kit-assembly button: the window is in the program and the
    // user may open it.
    Btnkit->setVisible(Janelas::Existe(QStringLiteral("TFrmNovoMontKit")) && m_p.TemAutorizacaoAcesso(TAddKit::kTelaMontagemKit));
    BitBtn3 = CriaBotao(this, "BitBtn3", QStringLiteral("Atualizar valores do KIT selecionado"));
    BtnIncluirKit = CriaBotao(this, "BtnIncluirKit", QStringLiteral("Incluir &KIT"));
    BtnIncluirItem = CriaBotao(this, "BtnIncluirItem", QStringLiteral("Incluir &item"));
    BtnFechar = CriaBotao(this, "BtnFechar", QStringLiteral("&Fechar"));

    auto* lay = new QVBoxLayout(this);
    auto* pesquisa = new QHBoxLayout;
    pesquisa->addWidget(new QLabel(QStringLiteral("Pesquisar KIT"), this));
    pesquisa->addWidget(EdtPesqKit, 1);
    lay->addLayout(pesquisa);
    lay->addWidget(PageAplicacao);
    auto* grades = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(DbgridKit, 1);
    esquerda->addWidget(StkAplicacao);
    grades->addLayout(esquerda, 2);
    grades->addWidget(DbGridItemKit, 3);
    lay->addLayout(grades, 1);
    lay->addWidget(ChkAtuValKit);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Btnkit);
    botoes->addWidget(BitBtn3);
    botoes->addStretch();
    botoes->addWidget(BtnIncluirKit);
    botoes->addWidget(BtnIncluirItem);
    botoes->addWidget(BtnFechar);
    lay->addLayout(botoes);
    resize(980, 600);

    LigaEnter(EdtPesqKit, [this] { Filtra(); });
    LigaEnter(EdtPesqVec, [this] { Filtra(); });
    connect(ChkFiltroAplicSimples, &QCheckBox::clicked, this, [this] {
        if (!ChkFiltroAplicSimples->isChecked())
            EdtPesqVec->clear();
        Filtra();
    });
    connect(PageAplicacao, &QTabWidget::currentChanged, this, [this] {
        if (!m_carregando)
            Filtra();
    });
    // Choosing in a list filters at once; a maker or model brings its own models and versions.
    connect(DbCmbMontadora, &QComboBox::activated, this, [this] {
        CarregaModelos(codigoAddKit(DbCmbMontadora), -1);
        CarregaVersoes(-2, -2, -1);
        Filtra();
    });
    connect(DbCmbModelo, &QComboBox::activated, this, [this] {
        CarregaVersoes(codigoAddKit(DbCmbMontadora), codigoAddKit(DbCmbModelo), -1);
        Filtra();
    });
    for (QComboBox* c : {DbCmbVersao, cmbAno, dbCmbMotor, dbCmbcombustivel, dbCmbTransmissao, DbCmbCor})
        connect(c, &QComboBox::activated, this, &TFrmAddKit::Filtra);
    connect(DbgridKit, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_carregando)
            CarregaItens();
    });
    connect(DbgridKit, &QTableWidget::cellDoubleClicked, this, &TFrmAddKit::IncluiKit);
    LigaEnterNaGrade(DbgridKit, [this] { IncluiKit(); });
    connect(DbGridItemKit, &QTableWidget::cellDoubleClicked, this, &TFrmAddKit::IncluiItem);
    LigaEnterNaGrade(DbGridItemKit, [this] { IncluiItem(); });
    connect(BtnIncluirKit, &QPushButton::clicked, this, &TFrmAddKit::IncluiKit);
    connect(BtnIncluirItem, &QPushButton::clicked, this, &TFrmAddKit::IncluiItem);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmAddKit::BitBtn3Click);
    connect(Btnkit, &QPushButton::clicked, this, &TFrmAddKit::BtnkitClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);

    PageAplicacao->setCurrentWidget(TabAplicSimples);
    // The hidden option as stored for the window; the settings say whether loose products go.
    m_p.setStorage(kFormAddKit, QStringLiteral("ChkAtuValKit"), QStringLiteral("tcheckbox"), QStringLiteral("Checked"), ChkAtuValKit);
    TentaCadastro(m_p, [this] { m_p.AbreCfgGer(); });
    bPcEstq = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_PEC_EST")));
    m_p.LigaPrevineFormHide(this);
}

void TFrmAddKit::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    int montadora = -1, modelo = -1, versao = -1, motor = -1, combustivel = -1, transmissao = -1, cor = -1;
    QString ano = QStringLiteral("TODOS");
    TentaCadastro(m_p, [&] {
        if (iCodCtrVec < 1)
            return;
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO, CM_ANO_MODELO, CM_COD_MOTOR, "
                                                   "CM_COD_COMBUSTIVEL, CM_COD_TRANSMISSAO, CM_COD_COR FROM TAB_CTR_CLI_VEC "
                                                   "WHERE CM_COD_CTR = ?"),
                                    {iCodCtrVec});
        if (!q.next())
            return; // a vehicle no longer there opens as none
        const auto cod = [&](int i) { return q.value(i).isNull() ? -1 : q.value(i).toInt(); };
        montadora = cod(0);
        modelo = cod(1);
        versao = cod(2);
        if (!q.value(3).isNull())
            ano = QString::number(q.value(3).toInt());
        motor = cod(4);
        combustivel = cod(5);
        transmissao = cod(6);
        cor = cod(7);
    });
    m_carregando = true;
    TentaCadastro(m_p, [&] {
        CarregaCmbMontadora(montadora);
        CarregaModelos(montadora, modelo);
        CarregaVersoes(montadora, modelo, versao);
        CarregaAnos(ano);
        CarregaMotores(motor);
        CarregaCombustiveis(combustivel);
        CarregaTransmissoes(transmissao);
        CarregaCores(cor);
    });
    m_carregando = false;
    Filtra();
}

void TFrmAddKit::done(int r)
{
    CarregaStorage();
    QDialog::done(r);
}

void TFrmAddKit::CarregaStorage()
{
    m_p.CadastraStorage(kFormAddKit, QStringLiteral("ChkAtuValKit"), QStringLiteral("tcheckbox"), QStringLiteral("Checked"),
                        Texto::BooleanToString(ChkAtuValKit->isChecked()));
}

void TFrmAddKit::carregaLista(QComboBox* c, const QString& sql, const QVariantList& valores, const QString& sQualquer,
                              int iSeleciona)
{
    c->clear();
    c->addItem(sQualquer, -1);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, valores);
    while (q.next())
        c->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
    const int i = iSeleciona == -1 ? 0 : c->findData(iSeleciona);
    c->setCurrentIndex(i < 0 ? 0 : i);
}

void TFrmAddKit::CarregaCmbMontadora(int iSeleciona)
{
    carregaLista(DbCmbMontadora, QStringLiteral("SELECT CM_COD_MONTADORA, CM_MONTADORA FROM TAB_MONTADORA ORDER BY CM_MONTADORA"), {},
                 QStringLiteral("TODAS"), iSeleciona);
}

void TFrmAddKit::CarregaModelos(int iCodMontadora, int iSeleciona)
{
    carregaLista(DbCmbModelo,
                 QStringLiteral("SELECT CM_COD_MODELO, CM_MODELO FROM TAB_MODELO_VEICULO WHERE CM_COD_MONTADORA = ? ORDER BY CM_MODELO"),
                 {iCodMontadora}, QStringLiteral("TODOS"), iSeleciona);
}

void TFrmAddKit::CarregaVersoes(int iCodMontadora, int iCodModelo, int iSeleciona)
{
    carregaLista(DbCmbVersao,
                 QStringLiteral("SELECT CM_COD_VERSAO, CM_VERSAO FROM TAB_VERSAO_VEICULO WHERE CM_COD_MONTADORA = ? AND "
                                "CM_COD_MODELO = ? ORDER BY CM_VERSAO"),
                 {iCodMontadora, iCodModelo}, QStringLiteral("TODAS"), iSeleciona);
}

void TFrmAddKit::CarregaMotores(int iSeleciona)
{
    carregaLista(dbCmbMotor, QStringLiteral("SELECT CM_COD_MOTOR, CM_MOTOR FROM TAB_CAD_MOTOR ORDER BY CM_MOTOR"), {},
                 QStringLiteral("TODOS"), iSeleciona);
}

void TFrmAddKit::CarregaCombustiveis(int iSeleciona)
{
    carregaLista(dbCmbcombustivel,
                 QStringLiteral("SELECT CM_COD_COMBUSTIVEL, CM_COMBUSTIVEL FROM TAB_CAD_COMBUSTIVEL ORDER BY CM_COMBUSTIVEL"), {},
                 QStringLiteral("TODOS"), iSeleciona);
}

void TFrmAddKit::CarregaTransmissoes(int iSeleciona)
{
    carregaLista(dbCmbTransmissao,
                 QStringLiteral("SELECT CM_COD_TRANSMISSAO, CM_TRANSMISSAO FROM TAB_CAD_TRANSMISSAO ORDER BY CM_TRANSMISSAO"), {},
                 QStringLiteral("TODAS"), iSeleciona);
}

void TFrmAddKit::CarregaCores(int iSeleciona)
{
    carregaLista(DbCmbCor, QStringLiteral("SELECT CM_COD_COR, CM_COR FROM TAB_CAD_COR ORDER BY CM_COR"), {}, QStringLiteral("TODAS"),
                 iSeleciona);
}

void TFrmAddKit::CarregaAnos(const QString& sAnoSel)
{
    cmbAno->clear();
    for (const QString& a : TAddKit::Anos(m_p.DataServidor().year()))
        cmbAno->addItem(a, a == QLatin1String("TODOS") ? -1 : a.toInt());
    const int i = cmbAno->findText(sAnoSel);
    cmbAno->setCurrentIndex(i < 0 ? 0 : i);
}

TFiltroKit TFrmAddKit::FiltroAtual() const
{
    TFiltroKit f;
    f.sNome = EdtPesqKit->text();
    if (PageAplicacao->currentWidget() == TabAplicSimples) {
        f.bAplicSimples = ChkFiltroAplicSimples->isChecked();
        f.sAplicSimples = EdtPesqVec->text();
        return f;
    }
    const auto cod = [](const QCheckBox* c, const QComboBox* l) { return c->isChecked() ? codigoAddKit(l) : -1; };
    for (const QCheckBox* c : {chkMontadora, chkModelo, chkVersao, chkAno, chkMotor, chkCombustivel, chktransmissao, chkCor})
        f.bAplicEspecifica = f.bAplicEspecifica || c->isChecked();
    f.iMontadora = cod(chkMontadora, DbCmbMontadora);
    f.iModelo = cod(chkModelo, DbCmbModelo);
    f.iVersao = cod(chkVersao, DbCmbVersao);
    f.iAno = cod(chkAno, cmbAno);
    f.iMotor = cod(chkMotor, dbCmbMotor);
    f.iCombustivel = cod(chkCombustivel, dbCmbcombustivel);
    f.iTransmissao = cod(chktransmissao, dbCmbTransmissao);
    f.iCor = cod(chkCor, DbCmbCor);
    return f;
}

void TFrmAddKit::Filtra()
{
    const int atual = kitAtual();
    m_carregando = true;
    DbgridKit->setRowCount(0);
    QList<TKit> kits;
    TentaCadastro(m_p, [&] { kits = m_logica.Filtra(FiltroAtual()); });
    for (const TKit& k : kits) {
        const int l = DbgridKit->rowCount();
        DbgridKit->insertRow(l);
        DbgridKit->setItem(l, 0, celulaAddKit(k.sNome, k.iCodKit));
        DbgridKit->setItem(l, 1, celulaAddKit(k.sObs, k.iCodKit));
        if (k.iCodKit == atual)
            DbgridKit->setCurrentCell(l, 0);
    }
    if (DbgridKit->currentRow() < 0 && DbgridKit->rowCount() > 0)
        DbgridKit->setCurrentCell(0, 0);
    m_carregando = false;
    CarregaItens();
    if (DbgridKit->rowCount() > 0 && isVisible())
        DbgridKit->setFocus();
}

int TFrmAddKit::kitAtual() const
{
    const int l = DbgridKit->currentRow();
    return l >= 0 && DbgridKit->item(l, 0) ? DbgridKit->item(l, 0)->data(Qt::UserRole).toInt() : 0;
}

void TFrmAddKit::CarregaItens()
{
    DbGridItemKit->setRowCount(0);
    dbGridAplicacao->setRowCount(0);
    DbRichAplic->clear();
    m_itens.clear();
    const int kit = kitAtual();
    QStringList aplicacoes;
    if (kit > 0)
        TentaCadastro(m_p, [&] {
            m_itens = m_logica.Itens(kit);
            aplicacoes = m_logica.Aplicacoes(kit);
        });
    for (int i = 0; i < m_itens.size(); ++i) {
        const TItemKit& it = m_itens.at(i);
        DbGridItemKit->insertRow(i);
        DbGridItemKit->setItem(i, 0, celulaAddKit(it.sTipo, i));
        DbGridItemKit->setItem(i, 1, celulaAddKit(Texto::FormatFloat(QStringLiteral("#0.00#"), it.dQtd)));
        DbGridItemKit->setItem(i, 2, celulaAddKit(it.sCodPec));
        DbGridItemKit->setItem(i, 3, celulaAddKit(it.sDescr));
        DbGridItemKit->setItem(i, 4, celulaAddKit(valorAddKit(it.valUni)));
        DbGridItemKit->setItem(i, 5, celulaAddKit(valorAddKit(it.valTot)));
    }
    if (DbGridItemKit->rowCount() > 0)
        DbGridItemKit->setCurrentCell(0, 0);
    for (const QString& a : aplicacoes) {
        const int l = dbGridAplicacao->rowCount();
        dbGridAplicacao->insertRow(l);
        dbGridAplicacao->setItem(l, 0, celulaAddKit(a));
    }
    // One line (or none) reads better whole, in the viewer over the grid.
    if (aplicacoes.size() < 2) {
        DbRichAplic->setPlainText(aplicacoes.value(0));
        StkAplicacao->setCurrentWidget(DbRichAplic);
    } else {
        StkAplicacao->setCurrentWidget(dbGridAplicacao);
    }
}

void TFrmAddKit::IncluiKit()
{
    const int kit = kitAtual();
    if (kit <= 0 || !Destino)
        return;
    bool fecha = false;
    TentaCadastro(m_p, [&] { fecha = m_logica.IncluiKit(*Destino, kit, bPcEstq, ChkAtuValKit->isChecked()); });
    if (fecha)
        accept();
}

void TFrmAddKit::IncluiItem()
{
    const int l = DbGridItemKit->currentRow();
    if (l < 0 || l >= m_itens.size() || !Destino)
        return;
    const TItemKit it = m_itens.at(l);
    TentaCadastro(m_p, [&] { m_logica.IncluiItem(*Destino, it, bPcEstq, ChkAtuValKit->isChecked()); });
}

void TFrmAddKit::BitBtn3Click()
{
    int feitos = -1;
    TentaCadastro(m_p, [&] { feitos = m_logica.AtualizaValores(kitAtual()); });
    if (feitos >= 0)
        CarregaItens();
}

void TFrmAddKit::BtnkitClick()
{
    if (!m_p.TemAutorizacaoAcesso(TAddKit::kTelaMontagemKit)) {
        m_p.Mensagens().Aviso(QStringLiteral("Você não possui acesso a essa função."), QStringLiteral("Aviso"));
        return;
    }
    const int tela = m_p.iTagBtn;
    m_p.iTagBtn = TAddKit::kTelaMontagemKit;
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmNovoMontKit"), m_p, this);
    m_p.iTagBtn = tela;
    Filtra();
}
