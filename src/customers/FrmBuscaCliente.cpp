#include "customers/FrmBuscaCliente.h"

#include "customers/FrmDMImpRelatCli.h"
#include "database/ErroBanco.h"
#include "online/EnviodeEmail.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "context/TextoArquivos.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmBuscaCliente);

namespace {

const QString kNenhumCliente = QStringLiteral("Nenhum Cliente Selecionado.");

// The group list is read again each time it drops down: groups may have been added meanwhile.
class TComboGrupo : public QComboBox {
public:
    TComboGrupo(TBuscaCliente& logica, QWidget* pai) : QComboBox(pai), m_logica(logica) {}
    void Recarrega()
    {
        const QString atual = currentText();
        clear();
        try {
            addItems(m_logica.Grupos());
        } catch (const TErroBanco&) {
            addItem(TBuscaCliente::RotuloTodos());
        }
        const int i = findText(atual);
        setCurrentIndex(i >= 0 ? i : 0);
    }
    void showPopup() override
    {
        Recarrega();
        QComboBox::showPopup();
    }

private:
    TBuscaCliente& m_logica;
};

void Maiusculas(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
    });
}

template <class W>
W* Nomeado(W* w, const char* nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

} // namespace

TFrmBuscaCliente::TFrmBuscaCliente(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmBuscaCliente"));
    setWindowTitle(QStringLiteral("LOCALIZAR CLIENTES"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    // ---- "CLIENTE"
    TabCliente = Nomeado(new QWidget(this), "TabCliente");
    EdtCod = Nomeado(new QLineEdit(TabCliente), "EdtCod");
    EdtNome = Nomeado(new QLineEdit(TabCliente), "EdtNome");
    EdtPlaca = Nomeado(new QLineEdit(TabCliente), "EdtPlaca");
    EdtVec = Nomeado(new QLineEdit(TabCliente), "EdtVec");
    for (QLineEdit* e : {EdtNome, EdtPlaca, EdtVec})
        Maiusculas(e);
    RbComecaCom = Nomeado(new QRadioButton(QStringLiteral("Começa com"), TabCliente), "RbComecaCom");
    RbTem = Nomeado(new QRadioButton(QStringLiteral("Tem"), TabCliente), "RbTem");
    RbTerminaCom = Nomeado(new QRadioButton(QStringLiteral("Termina com"), TabCliente), "RbTerminaCom");
    RbTem->setChecked(true);
    auto* grupoModo = new QButtonGroup(this);
    for (QRadioButton* r : {RbComecaCom, RbTem, RbTerminaCom})
        grupoModo->addButton(r);
    auto* combo = new TComboGrupo(m_logica, TabCliente);
    CmbGrupo = Nomeado<QComboBox>(combo, "CmbGrupo");
    combo->Recarrega();

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Código"), TabCliente), 0, 0);
    campos->addWidget(new QLabel(QStringLiteral("Nome/Fantasia ou CNPJ/CPF"), TabCliente), 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Placa"), TabCliente), 0, 2);
    campos->addWidget(new QLabel(QStringLiteral("Veículo"), TabCliente), 0, 3);
    campos->addWidget(new QLabel(QStringLiteral("Grupo"), TabCliente), 0, 4);
    campos->addWidget(EdtCod, 1, 0);
    campos->addWidget(EdtNome, 1, 1);
    campos->addWidget(EdtPlaca, 1, 2);
    campos->addWidget(EdtVec, 1, 3);
    campos->addWidget(CmbGrupo, 1, 4);
    campos->setColumnStretch(1, 3);
    campos->setColumnStretch(3, 1);
    auto* modos = new QHBoxLayout;
    modos->addWidget(RbComecaCom);
    modos->addWidget(RbTem);
    modos->addWidget(RbTerminaCom);
    modos->addStretch();
    auto* layCli = new QVBoxLayout(TabCliente);
    layCli->addLayout(campos);
    layCli->addLayout(modos);

    // ---- "ÚLTIMAS OSs"
    TabUltimasOS = Nomeado(new QWidget(this), "TabUltimasOS");
    CmbMes = Nomeado(new QComboBox(TabUltimasOS), "CmbMes");
    CmbMes->addItems({QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                      QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"), QStringLiteral("Julho"),
                      QStringLiteral("Agosto"), QStringLiteral("Setembro"), QStringLiteral("Outubro"),
                      QStringLiteral("Novembro"), QStringLiteral("Dezembro")});
    DtpDe = Nomeado(new QDateEdit(TabUltimasOS), "DtpDe");
    DtpAte = Nomeado(new QDateEdit(TabUltimasOS), "DtpAte");
    for (QDateEdit* d : {DtpDe, DtpAte}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->installEventFilter(this);
    }
    ChkSemPeriodo = Nomeado(new QCheckBox(QStringLiteral("Sem filtro por período"), TabUltimasOS), "ChkSemPeriodo");
    edtFiltraVec = Nomeado(new QLineEdit(TabUltimasOS), "edtFiltraVec");
    Maiusculas(edtFiltraVec);
    auto* layOS = new QHBoxLayout(TabUltimasOS);
    layOS->addWidget(CmbMes);
    layOS->addWidget(new QLabel(QStringLiteral("De"), TabUltimasOS));
    layOS->addWidget(DtpDe);
    layOS->addWidget(new QLabel(QStringLiteral("Até"), TabUltimasOS));
    layOS->addWidget(DtpAte);
    layOS->addWidget(ChkSemPeriodo);
    layOS->addWidget(new QLabel(QStringLiteral("Veículo"), TabUltimasOS));
    layOS->addWidget(edtFiltraVec, 1);

    PgcBusca = Nomeado(new QTabWidget(this), "PgcBusca");
    PgcBusca->addTab(TabCliente, QStringLiteral("CLIENTE"));
    PgcBusca->addTab(TabUltimasOS, QStringLiteral("ÚLTIMAS OSs"));
    // The service orders are not kept by this installation yet: the tab waits for them.
    if (!m_logica.TemOrdensDeServico()) {
        PgcBusca->setTabEnabled(1, false);
        PgcBusca->setTabToolTip(1, QStringLiteral("Disponível quando houver ordens de serviço."));
    }

    // ---- status
    RbAtivos = Nomeado(new QRadioButton(QStringLiteral("Ativos"), this), "RbAtivos");
    RbInativos = Nomeado(new QRadioButton(QStringLiteral("Inativos"), this), "RbInativos");
    RbAtivosInativos = Nomeado(new QRadioButton(QStringLiteral("Ativos e Inativos"), this), "RbAtivosInativos");
    RbAtivosInativos->setChecked(true);
    auto* grupoStatus = new QButtonGroup(this);
    auto* status = new QHBoxLayout;
    for (QRadioButton* r : {RbAtivos, RbInativos, RbAtivosInativos}) {
        grupoStatus->addButton(r);
        status->addWidget(r);
    }
    status->addStretch();

    // ---- outputs
    BtnImprimir = Nomeado(new QPushButton(QStringLiteral("Imprimir / e-mail"), this), "BtnImprimir");
    auto* menu = new QMenu(BtnImprimir);
    ActImprimir = Nomeado(menu->addAction(QStringLiteral("Imprimir")), "ActImprimir");
    ActSalvarPDF = Nomeado(menu->addAction(QStringLiteral("Salvar em *.pdf")), "ActSalvarPDF");
    ActEnviarEmail = Nomeado(menu->addAction(QStringLiteral("Enviar por e-mail")), "ActEnviarEmail");
    BtnImprimir->setMenu(menu);
    BtnCSV = Nomeado(new QPushButton(QStringLiteral("Salvar em *.CSV"), this), "BtnCSV");
    BtnMalaDireta = Nomeado(new QPushButton(QStringLiteral("Mala Direta"), this), "BtnMalaDireta");
    for (QPushButton* b : {BtnImprimir, BtnCSV, BtnMalaDireta}) {
        b->setAutoDefault(false);
        status->addWidget(b);
    }

    // ---- lists
    QryCli = Nomeado(new QSqlQueryModel(this), "QryCli");
    QryVec = Nomeado(new QSqlQueryModel(this), "QryVec");
    DbGridCli = Nomeado(new QTableView(this), "DbGridCli");
    wwDBGrid1 = Nomeado(new QTableView(this), "wwDBGrid1");
    for (QTableView* g : {DbGridCli, wwDBGrid1}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setAlternatingRowColors(true);
        g->verticalHeader()->hide();
        g->installEventFilter(this);
    }
    DbGridCli->setModel(QryCli);
    wwDBGrid1->setModel(QryVec);
    DbGridCli->horizontalHeader()->setSectionsClickable(true);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(PgcBusca);
    lay->addLayout(status);
    lay->addWidget(DbGridCli, 3);
    lay->addWidget(wwDBGrid1, 1);
    resize(1000, 700);

    // ---- period: the server's month up to today
    const QDate hoje = m_p.DataServidor();
    DtpAte->setDate(hoje);
    DtpDe->setDate(QDate(hoje.year(), hoje.month(), 1));
    CmbMes->setCurrentIndex(hoje.month() - 1);

    connect(EdtCod, &QLineEdit::returnPressed, this, &TFrmBuscaCliente::EdtCodKeyPressEnter);
    connect(EdtNome, &QLineEdit::returnPressed, this, &TFrmBuscaCliente::EdtNomeKeyPressEnter);
    connect(EdtPlaca, &QLineEdit::returnPressed, this, &TFrmBuscaCliente::EdtPlacaKeyPressEnter);
    connect(EdtVec, &QLineEdit::returnPressed, this, &TFrmBuscaCliente::EdtVecKeyPressEnter);
    for (QRadioButton* r : {RbComecaCom, RbTem, RbTerminaCom, RbAtivos, RbInativos, RbAtivosInativos})
        connect(r, &QRadioButton::clicked, this, &TFrmBuscaCliente::Fazbusca);
    connect(CmbGrupo, &QComboBox::activated, this, &TFrmBuscaCliente::Fazbusca);
    connect(PgcBusca, &QTabWidget::currentChanged, this, &TFrmBuscaCliente::Fazbusca);
    connect(DbGridCli->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmBuscaCliente::DbGridCliTitleClick);
    connect(DbGridCli, &QTableView::doubleClicked, this, &TFrmBuscaCliente::DbGridCliDblClick);
    connect(wwDBGrid1, &QTableView::doubleClicked, this, &TFrmBuscaCliente::wwDBGrid1DblClick);
    connect(CmbMes, &QComboBox::activated, this, &TFrmBuscaCliente::CmbMesChange);
    connect(DtpDe, &QDateEdit::editingFinished, this, &TFrmBuscaCliente::DtpDeExit);
    connect(DtpAte, &QDateEdit::editingFinished, this, &TFrmBuscaCliente::DtpAteExit);
    connect(ChkSemPeriodo, &QCheckBox::clicked, this, &TFrmBuscaCliente::ChkSemPeriodoClick);
    connect(edtFiltraVec, &QLineEdit::returnPressed, this, &TFrmBuscaCliente::Fazbusca);
    connect(ActImprimir, &QAction::triggered, this, &TFrmBuscaCliente::ActImprimirExecute);
    connect(ActSalvarPDF, &QAction::triggered, this, &TFrmBuscaCliente::ActSalvarPDFExecute);
    connect(ActEnviarEmail, &QAction::triggered, this, &TFrmBuscaCliente::ActEnviarEmailExecute);
    connect(BtnCSV, &QPushButton::clicked, this, &TFrmBuscaCliente::BtnCSVClick);
    connect(BtnMalaDireta, &QPushButton::clicked, this, &TFrmBuscaCliente::BtnMalaDiretaClick);
    connect(DbGridCli->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { abreVeiculos(); });

    m_p.LigaStorage(this, {{QStringLiteral("RbComecaCom"), QStringLiteral("tradiobutton"), QStringLiteral("Checked")},
                           {QStringLiteral("RbTem"), QStringLiteral("tradiobutton"), QStringLiteral("Checked")},
                           {QStringLiteral("RbTerminaCom"), QStringLiteral("tradiobutton"), QStringLiteral("Checked")}});
    m_p.LigaPrevineFormHide(this);
    m_p.Maximiza(this);

    // At the start every customer is listed, unordered.
    m_criando = false;
    try {
        m_logica.ListaTodos(*QryCli);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    ajustaColunas();
    abreVeiculos();
}

TBuscaCliente::TFiltro TFrmBuscaCliente::filtro() const
{
    TBuscaCliente::TFiltro f;
    f.bUltimasOS = PgcBusca->currentWidget() == TabUltimasOS;
    f.tipo = m_tipo;
    f.sCod = EdtCod->text();
    f.sNome = EdtNome->text();
    f.sPlaca = EdtPlaca->text();
    f.sVec = EdtVec->text();
    f.modo = RbComecaCom->isChecked()    ? TBuscaCliente::TModo::ComecaCom
             : RbTerminaCom->isChecked() ? TBuscaCliente::TModo::TerminaCom
                                         : TBuscaCliente::TModo::Tem;
    f.status = RbAtivos->isChecked()     ? TBuscaCliente::TStatus::Ativos
               : RbInativos->isChecked() ? TBuscaCliente::TStatus::Inativos
                                         : TBuscaCliente::TStatus::AtivosEInativos;
    f.sGrupo = CmbGrupo->currentText();
    f.iOrdena = iOrdena;
    f.bSemPeriodo = ChkSemPeriodo->isChecked();
    f.de = DtpDe->date();
    f.ate = DtpAte->date();
    f.sFiltraVec = edtFiltraVec->text();
    return f;
}

void TFrmBuscaCliente::Fazbusca()
{
    if (m_criando)
        return;
    try {
        if (m_logica.Fazbusca(filtro(), *QryCli) == TBuscaCliente::TResultadoBusca::CodigoInvalido)
            EdtCod->clear();
    } catch (const TErroBanco& e) {
        QryCli->clear();
        m_p.Mensagens().Erro(e.Mensagem());
    }
    ajustaColunas();
    abreVeiculos();
}

void TFrmBuscaCliente::ajustaColunas()
{
    const bool os = PgcBusca->currentWidget() == TabUltimasOS;
    const auto colunas = TBuscaCliente::ColunasGrade(os);
    const QSqlRecord r = QryCli->record();
    for (int c = 0; c < QryCli->columnCount(); ++c)
        DbGridCli->setColumnHidden(c, true);
    for (const auto& col : colunas) {
        const int c = r.indexOf(col.campo);
        if (c < 0)
            continue;
        QryCli->setHeaderData(c, Qt::Horizontal, col.titulo);
        DbGridCli->setColumnHidden(c, false);
    }
    if (QryCli->rowCount() > 0)
        DbGridCli->selectRow(0);
}

void TFrmBuscaCliente::abreVeiculos()
{
    const QModelIndex atual = DbGridCli->currentIndex();
    const int c = QryCli->record().indexOf(QStringLiteral("CM_COD_CLI"));
    const int cli = atual.isValid() && c >= 0 ? QryCli->index(atual.row(), c).data().toInt() : -1;
    try {
        m_logica.AbreVeiculos(cli, *QryVec);
    } catch (const TErroBanco& e) {
        QryVec->clear();
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    static const char* const titulos[] = {"", "Modelo", "Versão", "Montadora", "Placa", "Ano Fab.", "Ano Mod.",
                                          "Frota", "Motor", "Cor", "Combustível", "Transmissão", "Chassi",
                                          "Renavam"};
    for (int i = 1; i < int(std::size(titulos)); ++i)
        QryVec->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(titulos[i]));
    wwDBGrid1->setColumnHidden(0, true);
    wwDBGrid1->setColumnHidden(int(std::size(titulos)), true);
}

void TFrmBuscaCliente::buscaPorCampo(QLineEdit* campo, TBuscaCliente::TTipoBusca tipo)
{
    for (QLineEdit* e : {EdtCod, EdtNome, EdtPlaca, EdtVec})
        if (e != campo)
            e->clear();
    m_tipo = tipo;
    Fazbusca();
}

void TFrmBuscaCliente::EdtCodKeyPressEnter()
{
    buscaPorCampo(EdtCod, TBuscaCliente::TTipoBusca::Codigo);
}

void TFrmBuscaCliente::EdtNomeKeyPressEnter()
{
    buscaPorCampo(EdtNome, TBuscaCliente::TTipoBusca::Nome);
}

void TFrmBuscaCliente::EdtPlacaKeyPressEnter()
{
    buscaPorCampo(EdtPlaca, TBuscaCliente::TTipoBusca::Placa);
}

void TFrmBuscaCliente::EdtVecKeyPressEnter()
{
    buscaPorCampo(EdtVec, TBuscaCliente::TTipoBusca::Veiculo);
}

void TFrmBuscaCliente::DbGridCliDblClick()
{
    const QModelIndex atual = DbGridCli->currentIndex();
    const int c = QryCli->record().indexOf(QStringLiteral("CM_COD_CLI"));
    if (QryCli->rowCount() == 0 || !atual.isValid() || c < 0)
        return;
    m_escolha = QryCli->index(atual.row(), c).data().toInt();
    accept();
}

QVariant TFrmBuscaCliente::Escolha() const
{
    return Janelas::Variante(m_escolha);
}

void TFrmBuscaCliente::DbGridCliTitleClick(int coluna)
{
    iOrdena = TBuscaCliente::OrdemDoCampo(QryCli->record().fieldName(coluna));
    Fazbusca();
}

void TFrmBuscaCliente::wwDBGrid1DblClick()
{
    const QModelIndex atual = wwDBGrid1->currentIndex();
    if (QryVec->rowCount() == 0 || !atual.isValid()) {
        m_p.Mensagens().Aviso(QStringLiteral("Nenhum veículo selecionado para editar."), QStringLiteral("Aviso"));
        return;
    }
    // The customer-vehicle window comes with the vehicles of the customers; until it is there
    // the grid only shows them.
    QDialog* janela = Janelas::Cria(QStringLiteral("TFrmNovoCadVecCli"), m_p, this);
    if (!janela)
        return;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    const QSqlRecord r = QryVec->record();
    janela->setProperty("iCodCtr", QryVec->index(atual.row(), r.indexOf(QStringLiteral("CM_COD_CTR"))).data().toInt());
    janela->setProperty("iCodCli", QryVec->index(atual.row(), r.indexOf(QStringLiteral("CM_COD_CLI"))).data().toInt());
    janela->exec();
    abreVeiculos();
}

void TFrmBuscaCliente::CmbMesChange()
{
    QDate de, ate;
    TBuscaCliente::PeriodoDoMes(CmbMes->currentIndex() + 1, DtpDe->date().year(), de, ate);
    DtpDe->setDate(de);
    DtpAte->setDate(ate);
    Fazbusca();
}

void TFrmBuscaCliente::conferePeriodo(QDateEdit* picker)
{
    if (!TBuscaCliente::PeriodoValido(DtpDe->date(), DtpAte->date())) {
        if (picker == DtpDe)
            m_p.Mensagens().Aviso(QStringLiteral("A data \"DE\" não pode ser maior que a data \"ATÉ\"."), QStringLiteral("Aviso"));
        else
            m_p.Mensagens().Aviso(QStringLiteral("A data de ATÉ não pode ser menor que a data \"DE\"."), QStringLiteral("Aviso"));
        if (m_dataAoEntrar.isValid())
            picker->setDate(m_dataAoEntrar);
        return;
    }
    CmbMes->setCurrentIndex(DtpDe->date().month() - 1);
    Fazbusca();
}

void TFrmBuscaCliente::DtpDeExit()
{
    conferePeriodo(DtpDe);
}

void TFrmBuscaCliente::DtpAteExit()
{
    conferePeriodo(DtpAte);
}

void TFrmBuscaCliente::ChkSemPeriodoClick()
{
    Fazbusca();
}

bool TFrmBuscaCliente::listaVazia()
{
    Fazbusca();
    if (QryCli->rowCount() > 0)
        return false;
    m_p.Mensagens().Aviso(kNenhumCliente, QStringLiteral("Aviso"));
    return true;
}

void TFrmBuscaCliente::ActImprimirExecute()
{
    if (listaVazia())
        return;
    TFrmDMImpRelatCli imp(m_p);
    if (!imp.AbreQryCli(m_logica.ConsultaAtual())) {
        m_p.Mensagens().Erro(imp.Erro());
        return;
    }
    imp.Imprime(this);
}

void TFrmBuscaCliente::ActSalvarPDFExecute()
{
    if (listaVazia())
        return;
    const QString caminho = Texto::PedeCaminhoSalvaPDF(QStringLiteral("RELAT_CLIENTES"), m_p.Mensagens(), this);
    if (caminho.isEmpty())
        return;
    m_logica.SalvaPDF(caminho + QStringLiteral(".pdf"));
}

void TFrmBuscaCliente::ActEnviarEmailExecute()
{
    if (listaVazia())
        return;
    const QString pdf = m_logica.GeraPDFEmail();
    if (pdf.isEmpty())
        return;
    TEnviodeEmail::TPedido pedido;
    pedido.tipoEmail = TtipoEmails::tpRelatCli;
    pedido.anexos = {{pdf, false}};
    // The PDF stays on file when the program has no send window.
    if (!TEnviodeEmail::AbreJanela(m_p, this, pedido))
        m_p.Mensagens().Aviso(QStringLiteral("O envio de e-mail não está disponível nesta versão. O PDF foi gerado em:\r") + pdf,
                              QStringLiteral("Aviso"));
}

void TFrmBuscaCliente::BtnCSVClick()
{
    if (!m_p.TemAutorizacao(127))
        return;
    QList<int> visiveis;
    for (int c = 0; c < QryCli->columnCount(); ++c)
        if (!DbGridCli->isColumnHidden(c))
            visiveis << c;
    TColunasVisiveis grade(visiveis);
    grade.setSourceModel(QryCli);
    Texto::GeraCSV(grade, m_p.Mensagens(), this);
}

void TFrmBuscaCliente::BtnMalaDiretaClick()
{
    if (listaVazia())
        return;
    const QStringList emails = TBuscaCliente::EmailsDaLista(*QryCli);
    std::unique_ptr<QDialog> mala = Janelas::CriaModal(QStringLiteral("TFrmNovoMalaDirCli"), m_p, this,
                                                       {{"bRelatCli", true}, {"slEmails", emails}});
    if (mala)
        mala->exec();
}

bool TFrmBuscaCliente::eventFilter(QObject* o, QEvent* e)
{
    if ((o == DtpDe || o == DtpAte) && e->type() == QEvent::FocusIn)
        m_dataAoEntrar = static_cast<QDateEdit*>(o)->date();
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (o == DbGridCli) {
                DbGridCliDblClick();
                return true;
            }
            if (o == DtpDe || o == DtpAte) {
                DbGridCli->setFocus();
                Fazbusca();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}
