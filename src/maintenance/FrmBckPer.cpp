#include "maintenance/FrmBckPer.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "maintenance/Backup.h"
#include "maintenance/ContainerZQV.h"
#include "maintenance/FrmBackup.h"
#include "maintenance/Ftp.h"
#include "ui/CampoAutoridade.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovoBckPer);

TFrmNovoBckPer::TFrmNovoBckPer(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmNovoBckPer"));
    setWindowTitle(s("CONFIGURAÇÕES DE BACKUP PERIÓDICO"));
    m_p.LigaPrevineFormHide(this);
    PageControl = cria<QTabWidget>(this, "PageControl");
    auto* pgBck = new QWidget;
    auto* pgCdb = new QWidget;
    auto* pgHist = new QWidget;
    PageControl->addTab(pgBck, s("BACKUP"));
    PageControl->addTab(pgCdb, s("CÓPIA DE CDB"));
    PageControl->addTab(pgHist, s("HISTÓRICO"));

    ChkBckPer = cria<QCheckBox>(pgBck, "ChkBckPer");
    ChkBckPer->setText(s("Ativar Backup periódico"));
    EdtDest = cria<QLineEdit>(pgBck, "EdtDest");
    EdtDias = cria<QSpinBox>(pgBck, "EdtDias");
    EdtDias->setRange(0, 365);
    ChkPorEmail = cria<QCheckBox>(pgBck, "ChkPorEmail");
    ChkPorEmail->setText(s("Enviar para o e-mail"));
    EdtMail = cria<QLineEdit>(pgBck, "EdtMail");
    ChkBckFtp = cria<QCheckBox>(pgBck, "ChkBckFtp");
    ChkBckFtp->setText(s("Enviar para o servidor de FTP"));
    cxButton2 = CriaBotao(pgBck, "cxButton2", s("Executar backup periódico agora"));
    auto* fb = new QFormLayout(pgBck);
    fb->addRow(ChkBckPer);
    fb->addRow(s("Salvar na pasta"), EdtDest);
    fb->addRow(s("Fazer o backup periódico a cada "), EdtDias);
    fb->addRow(ChkPorEmail, EdtMail);
    fb->addRow(ChkBckFtp);
    fb->addRow(cxButton2);

    ChkBckCdb = cria<QCheckBox>(pgCdb, "ChkBckCdb");
    ChkBckCdb->setText(s("Ativar Cópia de *.CDB periódica"));
    EdtDestCdb = cria<QLineEdit>(pgCdb, "EdtDestCdb");
    EdtDiasCdb = cria<QSpinBox>(pgCdb, "EdtDiasCdb");
    EdtDiasCdb->setRange(0, 365);
    ChkCdbFtp = cria<QCheckBox>(pgCdb, "ChkCdbFtp");
    ChkCdbFtp->setText(s("Enviar para o servidor de FTP"));
    cxButton6 = CriaBotao(pgCdb, "cxButton6", s("Executar cópia de CDB agora"));
    auto* fc = new QFormLayout(pgCdb);
    fc->addRow(ChkBckCdb);
    fc->addRow(s("Salvar na pasta"), EdtDestCdb);
    fc->addRow(s("Fazer cópia de CDB a cada "), EdtDiasCdb);
    fc->addRow(ChkCdbFtp);
    fc->addRow(new QLabel(s("Nota: O CDB é a extensão do arquivo do seu banco de dados."), pgCdb));
    fc->addRow(cxButton6);

    EdtFtp = cria<QLineEdit>(this, "EdtFtp");
    EdtFtpUser = cria<QLineEdit>(this, "EdtFtpUser");
    EdtFtpSenha = cria<QLineEdit>(this, "EdtFtpSenha");
    EdtFtpSenha->setEchoMode(QLineEdit::Password);
    EdtFtpDir = cria<QLineEdit>(this, "EdtFtpDir");
    EdtFtpDir->setPlaceholderText(s("Exemplo: WEB\\BACKUPS"));
    EdtFtpPorta = cria<QSpinBox>(this, "EdtFtpPorta");
    EdtFtpPorta->setRange(0, 65535);
    EdtFtpPorta->setToolTip(s("A porta padrão é a 21"));
    cxButton1 = CriaBotao(this, "cxButton1", s("Testar Conexão com FTP"));
    auto* ff = new QFormLayout;
    ff->addRow(s("Host"), EdtFtp);
    ff->addRow(s("Usuário"), EdtFtpUser);
    ff->addRow(s("Senha"), EdtFtpSenha);
    ff->addRow(s("Diretório"), EdtFtpDir);
    ff->addRow(s("Porta"), EdtFtpPorta);
    // The installation's own setting: every FTP link of this computer checks the server by it.
    CampoFtpCA = new TCampoAutoridade(QStringLiteral("Ftp/CA"), "EdtFtpCA", this);
    ff->addRow(s("Autoridades certificadoras (PEM)"), CampoFtpCA);
    ff->addRow(cxButton1);

    m_hist = new QStandardItemModel(0, 4, this);
    m_hist->setHorizontalHeaderLabels({s("Data"), s("Tipo"), s("Periódico"), s("Local")});
    GradeHistorico = cria<QTableView>(pgHist, "GradeHistorico");
    GradeHistorico->setModel(m_hist);
    GradeHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GradeHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    GradeHistorico->horizontalHeader()->setStretchLastSection(true);
    cxButton7 = CriaBotao(pgHist, "cxButton7", s("Abrir pasta"));
    cxButton8 = CriaBotao(pgHist, "cxButton8", s("Informações do backup"));
    auto* lh = new QVBoxLayout(pgHist);
    lh->addWidget(GradeHistorico, 1);
    auto* botoesHist = new QHBoxLayout;
    botoesHist->addWidget(cxButton7);
    botoesHist->addWidget(cxButton8);
    botoesHist->addStretch(1);
    lh->addLayout(botoesHist);
    AbrePasta = [](const QString& sPasta) { return QDesktopServices::openUrl(QUrl::fromLocalFile(sPasta)); };

    cxButton3 = CriaBotao(this, "cxButton3", s("Salvar configurações"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(PageControl, 1);
    lay->addLayout(ff);
    lay->addWidget(cxButton3);
    resize(640, 620);

    m_lido = TBckPer::Le(m_p);
    mostra(m_lido);
    CarregaHistorico();
    const auto alterou = [this] { bAlterado = true; };
    for (QCheckBox* c : {ChkBckPer, ChkPorEmail, ChkBckFtp, ChkBckCdb, ChkCdbFtp})
        connect(c, &QCheckBox::toggled, this, alterou);
    for (QLineEdit* e : {EdtDest, EdtMail, EdtDestCdb, EdtFtp, EdtFtpUser, EdtFtpSenha, EdtFtpDir})
        connect(e, &QLineEdit::textEdited, this, alterou);
    for (QSpinBox* e : {EdtDias, EdtDiasCdb, EdtFtpPorta})
        connect(e, &QSpinBox::valueChanged, this, alterou);
    connect(cxButton3, &QPushButton::clicked, this, &TFrmNovoBckPer::cxButton3Click);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmNovoBckPer::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &TFrmNovoBckPer::cxButton2Click);
    connect(cxButton6, &QPushButton::clicked, this, &TFrmNovoBckPer::cxButton6Click);
    connect(cxButton7, &QPushButton::clicked, this, &TFrmNovoBckPer::cxButton7Click);
    connect(cxButton8, &QPushButton::clicked, this, &TFrmNovoBckPer::cxButton8Click);
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { CarregaHistorico(); });
}

void TFrmNovoBckPer::mostra(const TBckPer& c)
{
    ChkBckPer->setChecked(c.bBckPer);
    EdtDest->setText(c.sDest);
    EdtDias->setValue(c.iDias);
    ChkPorEmail->setChecked(c.bPorEmail);
    EdtMail->setText(c.sMail);
    ChkBckFtp->setChecked(c.bBckFtp);
    ChkBckCdb->setChecked(c.bBckCdb);
    EdtDestCdb->setText(c.sDestCdb);
    EdtDiasCdb->setValue(c.iDiasCdb);
    ChkCdbFtp->setChecked(c.bCdbFtp);
    EdtFtp->setText(c.sFtp);
    EdtFtpUser->setText(c.sFtpUser);
    EdtFtpSenha->setText(c.sFtpSenha);
    EdtFtpDir->setText(c.sFtpDir);
    EdtFtpPorta->setValue(c.iFtpPorta);
    bAlterado = false;
}

TBckPer TFrmNovoBckPer::Campos() const
{
    TBckPer c = m_lido;
    c.bBckPer = ChkBckPer->isChecked();
    c.sDest = EdtDest->text();
    c.iDias = EdtDias->value();
    c.bPorEmail = ChkPorEmail->isChecked();
    c.sMail = EdtMail->text();
    c.bBckFtp = ChkBckFtp->isChecked();
    c.bBckCdb = ChkBckCdb->isChecked();
    c.sDestCdb = EdtDestCdb->text();
    c.iDiasCdb = EdtDiasCdb->value();
    c.bCdbFtp = ChkCdbFtp->isChecked();
    c.sFtp = EdtFtp->text();
    c.sFtpUser = EdtFtpUser->text();
    c.sFtpSenha = EdtFtpSenha->text();
    c.sFtpDir = EdtFtpDir->text();
    c.iFtpPorta = EdtFtpPorta->value();
    return c;
}

void TFrmNovoBckPer::cxButton3Click()
{
    TBckPer c = Campos();
    QString erro = c.Valida();
    if (erro.isEmpty())
        erro = CampoFtpCA->Grava();
    if (!erro.isEmpty()) {
        m_p.Mensagens().Aviso(erro, kAviso);
        return;
    }
    try {
        c.Grava(m_p);
    } catch (const std::exception& e) {
        m_p.Mensagens().Aviso(QString::fromUtf8(e.what()), kAviso);
        return;
    }
    m_lido = TBckPer::Le(m_p);
    mostra(m_lido);
}

void TFrmNovoBckPer::cxButton1Click()
{
    if (bAlterado || m_lido.iCodigo <= 0) {
        m_p.Mensagens().Informacao(s("Salve as configurações antes de utilizar essa função."), kInformacao);
        return;
    }
    TContaFtp conta = TBackup(m_p).ContaFtpPeriodica();
    QString erro;
    bool ok = Ftp::TestaConexaoFTP(conta, true, false, erro);
    // a server without TLS: the user may agree to send to it in clear, as the backup upload asks
    if (!ok && Ftp::PerguntaEmClaro(m_p.Mensagens(), conta, erro))
        ok = Ftp::TestaConexaoFTP(conta, true, false, erro);
    if (ok)
        m_p.Mensagens().Aviso(s("Comunicação com o FTP realizada com sucesso."), kAviso);
    else
        m_p.Mensagens().Aviso(s("Não foi possível comunicar-se corretamente com o FTP informado. Verifique as "
                                "informações e tente novamente.\r")
                                  + erro,
                              kAviso);
}

void TFrmNovoBckPer::cxButton2Click()
{
    if (bAlterado || m_lido.iCodigo <= 0) {
        m_p.Mensagens().Informacao(s("Salve as configurações antes de utilizar essa função."), kInformacao);
        return;
    }
    if (!QFileInfo(m_lido.sDest).isDir()) {
        m_p.Mensagens().Aviso(s("O caminho selecionado para o backup periódico não foi encontrado. Favor acessar a aba: "
                                "ADMINISTRAÇÃO > BACKUP > CONFIGURAR PERIÓDICO - e alterar o destino do backup."),
                              kAviso);
        return;
    }
    FazBackup(m_p, this, TBackup::kPeriodico, m_lido.sDest);
    accept();
}

void TFrmNovoBckPer::cxButton6Click()
{
    if (bAlterado || m_lido.iCodigo <= 0) {
        m_p.Mensagens().Informacao(s("Salve as configurações antes de utilizar essa função."), kInformacao);
        return;
    }
    TBackup(m_p).FazCopiaCDBperiodico();
    CarregaHistorico();
}

void TFrmNovoBckPer::CarregaHistorico()
{
    m_hist->removeRows(0, m_hist->rowCount());
    QSqlQuery q(m_p.DBAUTO());
    if (!q.exec(QStringLiteral("select * from TAB_HST_BCK order by CM_COD_BCK desc")))
        return;
    while (q.next()) {
        auto* dia = new QStandardItem(q.value(QStringLiteral("CM_DAT_BCK")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        dia->setData(q.value(QStringLiteral("CM_LOCAL_BCK")).toString(), Qt::UserRole);
        auto* per = new QStandardItem;
        per->setCheckable(true);
        per->setCheckState(q.value(QStringLiteral("CM_BCK_PER")).toString() == QLatin1String("S") ? Qt::Checked : Qt::Unchecked);
        QString tipo = q.value(QStringLiteral("CM_TIP_BCK")).toString();
        if (q.value(QStringLiteral("CM_SIT_BCK")).toString().trimmed() == QLatin1String("FALHA"))
            tipo += s(" (FALHA)");
        m_hist->appendRow({dia, new QStandardItem(tipo), per, new QStandardItem(q.value(QStringLiteral("CM_LOCAL_BCK")).toString())});
    }
}

void TFrmNovoBckPer::cxButton7Click()
{
    const QModelIndex i = GradeHistorico->currentIndex();
    if (!i.isValid()) {
        m_p.Mensagens().Aviso(s("Nenhum backup selecionado."), kAviso);
        return;
    }
    const QString pasta = QFileInfo(m_hist->item(i.row(), 0)->data(Qt::UserRole).toString()).absolutePath();
    if (!AbrePasta || !AbrePasta(pasta))
        m_p.Mensagens().Aviso(s("Não foi possível abrir a pasta ") + pasta + s("."), kAviso);
}

void TFrmNovoBckPer::cxButton8Click()
{
    const QModelIndex i = GradeHistorico->currentIndex();
    if (!i.isValid()) {
        m_p.Mensagens().Aviso(s("Nenhum backup selecionado."), kAviso);
        return;
    }
    const QString arquivo = m_hist->item(i.row(), 0)->data(Qt::UserRole).toString();
    if (!QFileInfo::exists(arquivo)) {
        m_p.Mensagens().Aviso(s("O arquivo ") + arquivo + s(", não foi encontrado"), kAviso);
        return;
    }
    const QString pasta = Instalacao::Arquivo(QStringLiteral("RESTAURAR"));
    // The live counts run while the container unpacks.
    auto contagem = std::make_shared<TContagemAtual>(m_p);
    QString fbk, erro;
    if (!Containers::AbreBackupZQV(arquivo, pasta, fbk, erro)) {
        m_p.Mensagens().Aviso(s("Arquivo descompactado não é um backup do sistema."), kAviso);
        return;
    }
    TFrmComparaBck compara(m_p, this, contagem);
    compara.sInfoBck = QDir(pasta).filePath(Containers::kInfoBck);
    compara.sPathBck = fbk;
    compara.exec();
}
