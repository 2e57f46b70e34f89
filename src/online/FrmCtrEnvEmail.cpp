#include "online/FrmCtrEnvEmail.h"

#include "online/FrmContasEmail.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "ui/Grades.h"
#include "core/Instalacao.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrEnvEmail);

TFrmCtrEnvEmail::TFrmCtrEnvEmail(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmCtrEnvEmail"));
    setWindowTitle(s("CONTROLE DE ENVIO DE E-MAIL"));
    m_p.LigaPrevineFormHide(this);

    CmbTipo = cria<QComboBox>(this, "CmbTipo");
    CmbTipo->setMaxVisibleItems(30);
    cmbUserEnviou = cria<QComboBox>(this, "cmbUserEnviou");
    cmbUserEnviou->setEditable(true);
    cmbUserEnviou->setInsertPolicy(QComboBox::NoInsert);
    EdtAssunto = cria<QLineEdit>(this, "EdtAssunto");
    EdtAssunto->setValidator(new TValidadorMaiusculas(EdtAssunto));
    EdtDestino = cria<QLineEdit>(this, "EdtDestino");
    MinusculasAoDigitar(EdtDestino);
    EdtEnvio = cria<QLineEdit>(this, "EdtEnvio");
    MinusculasAoDigitar(EdtEnvio);
    CmbBoxMes = cria<QComboBox>(this, "CmbBoxMes");
    for (const char* mes : {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro", "Outubro",
                            "Novembro", "Dezembro"})
        CmbBoxMes->addItem(s(mes));
    datapickini = cria<TEditData>(this, "datapickini");
    Datapickfim = cria<TEditData>(this, "Datapickfim");
    datapickini->installEventFilter(this);
    Datapickfim->installEventFilter(this);
    btnVideoAula = cria<QToolButton>(this, "btnVideoAula");
    btnVideoAula->setText(QStringLiteral("?"));
    btnVideoAula->setToolTip(s("Instruções"));

    auto* filtros = new QGroupBox(s("FILTROS"), this);
    auto* gf = new QGridLayout(filtros);
    gf->addWidget(new QLabel(s("Tipo de Envio"), filtros), 0, 0);
    gf->addWidget(CmbTipo, 1, 0);
    gf->addWidget(new QLabel(s("Usuário que enviou"), filtros), 0, 1);
    gf->addWidget(cmbUserEnviou, 1, 1);
    gf->addWidget(new QLabel(s("Assunto <enter>"), filtros), 0, 2);
    gf->addWidget(EdtAssunto, 1, 2);
    gf->addWidget(new QLabel(s("E-mail de destino <enter>"), filtros), 2, 0);
    gf->addWidget(EdtDestino, 3, 0);
    gf->addWidget(new QLabel(s("E-mail de envio <enter>"), filtros), 2, 1);
    gf->addWidget(EdtEnvio, 3, 1);
    auto* periodo = new QGroupBox(s("PERÍODO"), this);
    auto* gp = new QHBoxLayout(periodo);
    gp->addWidget(new QLabel(s("Mês"), periodo));
    gp->addWidget(CmbBoxMes);
    gp->addWidget(new QLabel(s("ou"), periodo));
    gp->addWidget(new QLabel(s("De"), periodo));
    gp->addWidget(datapickini);
    gp->addWidget(new QLabel(s("até"), periodo));
    gp->addWidget(Datapickfim);
    gf->addWidget(periodo, 2, 2, 2, 1);
    gf->addWidget(btnVideoAula, 0, 3);

    m_modelo = new QStandardItemModel(0, 7, this);
    m_modelo->setHorizontalHeaderLabels({s("Data"), s("Hora"), s("Tipo"), s("Assunto"), s("Destinatário"), s("Enviado por"),
                                          s("Enviado pelo e-mail")});
    DbGridHist = CriaGradeLista(this, "DbGridHist", m_modelo);
    DbGridHist->setHorizontalHeader(new TCabecalhoGrupos({{0, 2, s("Envio")}}, DbGridHist));
    DbGridHist->horizontalHeader()->setSectionsClickable(true);
    DbGridHist->setSortingEnabled(true);
    DbGridHist->horizontalHeader()->setStretchLastSection(true);

    MemoMsg = cria<QTextEdit>(this, "MemoMsg");
    MemoMsg->setReadOnly(true);
    EdtCC = CriaSomenteLeitura(this, "EdtCC");
    EdtCCO = CriaSomenteLeitura(this, "EdtCCO");
    GridAnexos = cria<QListWidget>(this, "GridAnexos");
    auto* dados = new QGroupBox(s("DADOS DO E-MAIL"), this);
    auto* gd = new QGridLayout(dados);
    gd->addWidget(new QLabel(s("Mensagem"), dados), 0, 0);
    gd->addWidget(MemoMsg, 1, 0, 3, 1);
    auto* copias = new QFormLayout;
    copias->addRow(s("CC:"), EdtCC);
    copias->addRow(s("CCO:"), EdtCCO);
    gd->addLayout(copias, 1, 1);
    auto* anexos = new QGroupBox(s("ANEXOS DO E-MAIL"), dados);
    auto* ga = new QVBoxLayout(anexos);
    ga->addWidget(new QLabel(s("Arquivo"), anexos));
    ga->addWidget(GridAnexos);
    gd->addWidget(anexos, 2, 1, 2, 1);
    gd->setColumnStretch(0, 1);
    gd->setColumnStretch(1, 1);

    auto* v = new QVBoxLayout(this);
    v->addWidget(filtros);
    v->addWidget(DbGridHist, 3);
    v->addWidget(dados, 2);
    resize(1000, 700);

    connect(CmbTipo, QOverload<int>::of(&QComboBox::activated), this, [this] { Filtra(); });
    connect(cmbUserEnviou, QOverload<int>::of(&QComboBox::activated), this, [this] { Filtra(); });
    for (QLineEdit* e : {EdtAssunto, EdtDestino, EdtEnvio})
        connect(e, &QLineEdit::returnPressed, this, [this] { Filtra(); });
    connect(CmbBoxMes, QOverload<int>::of(&QComboBox::activated), this, &TFrmCtrEnvEmail::CmbBoxMesCloseUp);
    connect(datapickini, &QDateEdit::editingFinished, this, &TFrmCtrEnvEmail::datapickiniChange);
    connect(Datapickfim, &QDateEdit::editingFinished, this, &TFrmCtrEnvEmail::DatapickfimChange);
    connect(DbGridHist->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { mostraAtual(); });
    connect(btnVideoAula, &QToolButton::clicked, this, [this] {
        const QUrl url = Instalacao::PaginaDoSite(QStringLiteral("/video-aula/administracao/adm-ctrl-email.asp"));
        if (!url.isValid() || url.isEmpty() || !QDesktopServices::openUrl(url))
            m_p.Mensagens().Aviso(s("Não foi possível abrir a vídeo aula."), kAviso);
    });
}

void TFrmCtrEnvEmail::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bMostrada)
        return;
    m_bMostrada = true;
    const QDate hoje = m_p.DataServidor();
    Datapickfim->setDate(hoje);
    datapickini->setDate(QDate(hoje.year(), hoje.month(), 1));
    m_iniAnt = datapickini->date();
    m_fimAnt = Datapickfim->date();
    CmbBoxMes->setCurrentIndex(datapickini->date().month() - 1);
    m_p.Maximiza(this);
    CmbTipo->clear();
    CmbTipo->addItems(TCtrEnvEmail::CarregaTiposEmail());
    CmbTipo->setCurrentIndex(0);
    cmbUserEnviou->clear();
    cmbUserEnviou->addItems(m_logica.CarregaUsuariosDoEnvio());
    cmbUserEnviou->setCurrentIndex(0);
    Filtra();
}

bool TFrmCtrEnvEmail::eventFilter(QObject* objeto, QEvent* e)
{
    if ((objeto == datapickini || objeto == Datapickfim) && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            DbGridHist->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void TFrmCtrEnvEmail::Filtra()
{
    TCtrEnvEmail::TFiltro f;
    f.sTipo = CmbTipo->currentText();
    // A user typed that is not in the list filters by no user.
    f.sUsuario = cmbUserEnviou->findText(cmbUserEnviou->currentText()) > 0 ? cmbUserEnviou->currentText() : QString();
    f.sAssunto = EdtAssunto->text();
    f.sDestino = EdtDestino->text();
    f.sEnvio = EdtEnvio->text();
    f.dataIni = datapickini->date();
    f.dataFim = Datapickfim->date();
    m_lista = m_logica.Filtra(f);
    DbGridHist->setSortingEnabled(false);
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (int i = 0; i < m_lista.size(); ++i) {
        const auto& e = m_lista[i];
        QList<QStandardItem*> linha;
        // Dates and times as values, so that a click on their title orders them as such.
        for (const QVariant& v : {QVariant(e.data), QVariant(e.hora), QVariant(e.sTipo), QVariant(e.sAssunto), QVariant(e.sPara),
                                  QVariant(e.sUsuario), QVariant(e.sMailEnvio)}) {
            auto* item = new QStandardItem;
            item->setData(v, Qt::DisplayRole);
            item->setData(i, Qt::UserRole); // the e-mail's place in the list, whatever the order shown
            item->setEditable(false);
            linha << item;
        }
        m_modelo->appendRow(linha);
    }
    DbGridHist->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    DbGridHist->setSortingEnabled(true);
    if (!m_lista.isEmpty())
        DbGridHist->setCurrentIndex(m_modelo->index(0, 0));
    mostraAtual();
}

void TFrmCtrEnvEmail::mostraAtual()
{
    const QModelIndex atual = DbGridHist->currentIndex();
    const int i = atual.isValid() ? atual.data(Qt::UserRole).toInt() : -1;
    const bool bTem = i >= 0 && i < m_lista.size();
    MemoMsg->setPlainText(bTem ? m_lista[i].sMsg : QString());
    EdtCC->setText(bTem ? m_lista[i].sCc : QString());
    EdtCCO->setText(bTem ? m_lista[i].sCco : QString());
    GridAnexos->clear();
    if (bTem)
        GridAnexos->addItems(m_logica.Anexos(m_lista[i].iCodigo));
}

void TFrmCtrEnvEmail::CmbBoxMesCloseUp()
{
    QDate ini, fim;
    TCtrEnvEmail::PeriodoDoMes(datapickini->date().year(), CmbBoxMes->currentIndex() + 1, ini, fim);
    datapickini->setDate(ini);
    Datapickfim->setDate(fim);
    m_iniAnt = ini;
    m_fimAnt = fim;
    Filtra();
}

void TFrmCtrEnvEmail::datapickiniChange()
{
    if (datapickini->date() == m_iniAnt)
        return;
    const QString aviso = TCtrEnvEmail::ConfereDe(datapickini->date(), Datapickfim->date());
    if (!aviso.isEmpty()) {
        m_p.Mensagens().Aviso(aviso, kAviso);
        datapickini->setDate(m_iniAnt);
        return;
    }
    m_iniAnt = datapickini->date();
    CmbBoxMes->setCurrentIndex(m_iniAnt.month() - 1);
    Filtra();
}

void TFrmCtrEnvEmail::DatapickfimChange()
{
    if (Datapickfim->date() == m_fimAnt)
        return;
    const QString aviso = TCtrEnvEmail::ConfereAte(datapickini->date(), Datapickfim->date());
    if (!aviso.isEmpty()) {
        m_p.Mensagens().Aviso(aviso, kAviso);
        Datapickfim->setDate(m_fimAnt);
        return;
    }
    m_fimAnt = Datapickfim->date();
    CmbBoxMes->setCurrentIndex(datapickini->date().month() - 1);
    Filtra();
}
