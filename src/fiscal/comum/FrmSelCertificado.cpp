/*
 * Lets the user pick a digital certificate from a grid, while Selecao does the reading, adding and
 * choosing. The constructor builds the widgets and hooks; the first show queues CarregaCert, which
 * settles the password, has Selecao read the list and fills the grid through mostraLista. Grid
 * rows and Selecao's rows share one index, so the grid must be refilled whenever that list
 * changes. The button, the double click and Enter meet in seleciona, the one place that closes the
 * window with OK.
 */
#include "fiscal/comum/FrmSelCertificado.h"

#include "fiscal/comum/ConfigNFe.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "core/Utf8.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelCertificado);

TFrmSelCertificado::TFrmSelCertificado(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Selecao(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelCertificado"));
    setWindowTitle(s("SELECIONAR CERTIFICADO DIGITAL"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    GrdCertificados = CriaGradeLeitura(this, "GrdCertificados",
                                       {s("Emitido Para"), s("Emitido por"), s("Data emissão"), s("Vencimento"),
                                        s("Certificadora"), s("e-mail"), s("Numero de Série"), s("ThumbPrint")});
    LblPasta = cria<QLabel>(this, "LblPasta");
    LblPasta->setWordWrap(true);
    LblPasta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    BtnArquivo = CriaBotao(this, "BtnArquivo", s("Adicionar arquivo PFX..."));
    BtnSelecionar = CriaBotao(this, "BtnSelecionar", s("Selecionar"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnArquivo);
    botoes->addWidget(new QLabel(s("Ctrl + Selecionar: certificado apenas para esse computador"), this), 1);
    botoes->addWidget(BtnSelecionar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LblPasta);
    lay->addWidget(GrdCertificados, 1);
    lay->addLayout(botoes);
    resize(900, 360);
    LblPasta->setText(Selecao.TextoPasta());

    // Both questions are function members so that they can be replaced after construction. A
    // cancelled dialog answers with an empty text, on which BtnArquivoClick stops.
    EscolheArquivoPFX = [this] {
        QFileDialog d(this, s("Selecione o arquivo do certificado A1"), QString(),
                      s("Certificado A1 (*.pfx *.p12);;Todos os arquivos (*)"));
        d.setObjectName(s("OpenDlgPFX"));
        d.setFileMode(QFileDialog::ExistingFile);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return QString();
        return d.selectedFiles().constFirst();
    };
    PedeSenhaArquivo = [this](const QString& sArquivo, QByteArray& senha) {
        QInputDialog d(this);
        d.setObjectName(s("DlgSenhaPFX"));
        d.setWindowTitle(s("Senha do certificado"));
        d.setLabelText(s("Informe a senha do arquivo %1:").arg(sArquivo));
        d.setTextEchoMode(QLineEdit::Password);
        if (d.exec() != QDialog::Accepted)
            return false;
        // Written only on OK, so a cancelled question leaves the caller's password untouched;
        // UTF-8 is also what DefineSenhaCert passes on.
        senha = d.textValue().toUtf8();
        return true;
    };
    // Looks the window's member up at the time of the call, so a replacement made later is the one
    // used, and an emptied member counts as the user giving up.
    Selecao.PedeSenhaArquivo = [this](const QString& sArquivo, QByteArray& senha) {
        return PedeSenhaArquivo && PedeSenhaArquivo(sArquivo, senha);
    };
    connect(BtnArquivo, &QPushButton::clicked, this, &TFrmSelCertificado::BtnArquivoClick);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelCertificado::BtnSelecionarClick);
    connect(GrdCertificados, &QTableWidget::cellDoubleClicked, this, &TFrmSelCertificado::GrdCertificadosDblClick);
    LigaEnterNaGrade(GrdCertificados, [this] { seleciona(false); });
}

void TFrmSelCertificado::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    // Read once the window is painted: a token may take its time to answer.
    QTimer::singleShot(0, this, &TFrmSelCertificado::CarregaCert);
}

// Has to run before the queued CarregaCert. The flag, not the text, records that a password was
// given, so an empty one also keeps the settings' password from being read.
void TFrmSelCertificado::DefineSenhaCert(const QString& sSenha)
{
    Selecao.DefineSenha(sSenha.toUtf8());
    m_senhaDada = true;
}

void TFrmSelCertificado::CarregaCert()
{
    if (!m_senhaDada)
        Selecao.DefineSenha(CarregaConfigNFe(m_p.DBAUTO()).sSenhaCert.toUtf8());
    Selecao.CarregaCert();
    mostraLista();
}

void TFrmSelCertificado::BtnArquivoClick()
{
    const QString sArquivo = EscolheArquivoPFX ? EscolheArquivoPFX() : QString();
    if (sArquivo.isEmpty())
        return;
    // A refused file leaves the list and its choice as they were.
    const int linha = Selecao.AdicionaArquivo(sArquivo);
    if (linha < 0)
        return;
    mostraLista();
    // Comes after mostraLista, which puts the cursor on row 0; the added certificate ends up as
    // the current row.
    GrdCertificados->setCurrentCell(linha, 0);
}

void TFrmSelCertificado::mostraLista()
{
    const QList<TLinhaCertificado>& linhas = Selecao.Linhas();
    GrdCertificados->setRowCount(linhas.size());
    for (int i = 0; i < linhas.size(); ++i) {
        const TLinhaCertificado& l = linhas.at(i);
        // Same order as the eight titles given in the constructor; a new column needs a title, a
        // value here and a higher loop limit.
        const QString valores[] = {l.Nome, l.Emitidopor, l.Emissao, l.Vencimento, l.Certificadora, l.email, l.NumSerie, l.thumb};
        for (int c = 0; c < 8; ++c)
            GrdCertificados->setItem(i, c, new QTableWidgetItem(valores[c]));
    }
    if (!linhas.isEmpty())
        GrdCertificados->setCurrentCell(0, 0);
    LblPasta->setText(Selecao.TextoPasta());
}

// Qt tells no left Ctrl from the right one: either key held means this computer only.
void TFrmSelCertificado::BtnSelecionarClick()
{
    seleciona(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier));
}

void TFrmSelCertificado::GrdCertificadosDblClick()
{
    seleciona(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier));
}

// With no current row the grid gives -1, which goes to Selecao as it is; a false answer leaves the
// window open for another choice.
void TFrmSelCertificado::seleciona(bool bSoEsteComputador)
{
    if (Selecao.Seleciona(GrdCertificados->currentRow(), bSoEsteComputador))
        accept();
}
