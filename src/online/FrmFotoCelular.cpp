/*
 * Runs three dialogs that bring a phone's photo into a record. The first shows the server's
 * address as text and QR code once OnOff has started it; showing the window alone starts nothing.
 * An arriving photo and a click in the strip both set sImgSel, which the buttons act on. Using a
 * photo passes that path through the treatment dialog and publishes the returned path in the main
 * module's sFotoUsada. The configuration dialog keeps or deletes the file with the fixed address,
 * and the first window closes after it.
 */
#include "online/FrmFotoCelular.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "dfe/core/QrCode.h"
#include "online/ServidorFotoCelular.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

// AbreModal and CriaModal below ask for these windows by class name, so renaming a class means
// changing those strings too.
REGISTRA_JANELA(TFrmFotoPeloCelular);
REGISTRA_JANELA(TFrmConfigFotoCelular);
REGISTRA_JANELA(TFrmTrataFoto);

namespace {
// Together these form the key of the check box's saved state. The constructor reads with it, and
// BtnUsarFotoClick and done write with it, so a change to any of them loses sight of the stored
// choice.
const QString kFrmFotoCelular = QStringLiteral("frmfotopelocelular");
const QString kChkTratada = QStringLiteral("chktratada");
const QString kTipoChk = QStringLiteral("tcxcheckbox");
} // namespace

TFrmFotoPeloCelular::TFrmFotoPeloCelular(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_servidor(std::make_unique<TServidorFotoCelular>())
{
    setObjectName(QStringLiteral("FrmFotoPeloCelular"));
    setWindowTitle(s("FOTO PELO CELULAR"));
    LblEndereco = cria<QLabel>(this, "LblEndereco");
    LblEndereco->setText(QStringLiteral("http://"));
    LblEndereco->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ImgQRCode = cria<QLabel>(this, "ImgQRCode");
    Recentes = cria<QListWidget>(this, "Recentes");
    Recentes->setViewMode(QListView::IconMode);
    Recentes->setFlow(QListView::LeftToRight);
    // Without wrapping the thumbnails form one row that scrolls sideways. The height of 140 leaves
    // 38 pixels beyond the 102 of an icon for spacing and the scroll bar.
    Recentes->setWrapping(false);
    Recentes->setIconSize(QSize(102, 102));
    Recentes->setFixedHeight(140);
    ImgPreview = cria<QLabel>(this, "ImgPreview");
    ImgPreview->setMinimumSize(320, 240);
    ImgPreview->setAlignment(Qt::AlignCenter);
    BtnUsarFoto = CriaBotao(this, "BtnUsarFoto", s("Usar foto"));
    BtnDescartarFoto = CriaBotao(this, "BtnDescartarFoto", s("Descartar foto"));
    BtnConfiguracoes = CriaBotao(this, "BtnConfiguracoes", s("Configurações"));
    chkTratada = cria<QCheckBox>(this, "chkTratada");
    chkTratada->setText(s("Sempre usar foto tratada"));
    auto* texto = new QLabel(s("Em um celular, acesse o endereço acima ou utilize um leitor de QRCODE para ter acesso a função. O "
                               "celular deve estar conectado no wifi, na mesma rede em que esse computador está conectado. A página e as "
                               "fotos passam pela rede da loja sem criptografia (http), inclusive o código do endereço, que vale "
                               "só enquanto esta janela está aberta: use apenas em uma rede wifi de confiança."),
                             this);
    texto->setWordWrap(true);
    auto* esq = new QVBoxLayout;
    esq->addWidget(new QLabel(s("Endereço de acesso pelo celular:"), this));
    esq->addWidget(LblEndereco);
    esq->addWidget(ImgQRCode, 0, Qt::AlignCenter);
    esq->addWidget(texto);
    esq->addStretch();
    auto* dir = new QVBoxLayout;
    dir->addWidget(ImgPreview, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(chkTratada);
    botoes->addStretch();
    botoes->addWidget(BtnConfiguracoes);
    botoes->addWidget(BtnDescartarFoto);
    botoes->addWidget(BtnUsarFoto);
    dir->addLayout(botoes);
    auto* topo = new QHBoxLayout;
    topo->addLayout(esq);
    topo->addLayout(dir, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo, 1);
    v->addWidget(new QLabel(s("Últimas imagens"), this));
    v->addWidget(Recentes);
    resize(900, 620);

    // With nothing stored yet the variant is invalid and the box starts unchecked.
    const QVariant marcado = m_p.RecuperaStorage(kFrmFotoCelular, kChkTratada, kTipoChk, QStringLiteral("Checked"));
    chkTratada->setChecked(marcado.isValid() && marcado.toBool());
    connect(m_servidor.get(), &TServidorFotoCelular::FotoRecebida, this, &TFrmFotoPeloCelular::recebida);
    connect(Recentes, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        sImgSel = item->data(Qt::UserRole).toString();
        ImgPreview->setPixmap(QPixmap(sImgSel).scaled(ImgPreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
    connect(BtnUsarFoto, &QPushButton::clicked, this, &TFrmFotoPeloCelular::BtnUsarFotoClick);
    connect(BtnDescartarFoto, &QPushButton::clicked, this, &TFrmFotoPeloCelular::BtnDescartarFotoClick);
    // The address is determined only when OnOff starts the server, so this window closes instead
    // of going on with the earlier one. Its reject passes through done, which saves the check box
    // and stops the server.
    connect(BtnConfiguracoes, &QPushButton::clicked, this, [this] {
        Janelas::AbreModal(QStringLiteral("TFrmConfigFotoCelular"), m_p, this);
        m_p.Mensagens().Aviso(s("As configurações foram alteradass. A janela será fechada."), kAviso);
        reject();
    });
    // The result is read from the dialog's property, not from exec's return value: closing without
    // a choice leaves sFotoCelular empty, which the caller takes as no photo. The unique_ptr keeps
    // the dialog alive until the property has been read. As a std::function member it can be
    // replaced from outside.
    Trata = [this](const QString& sImagem, bool bSempre) {
        std::unique_ptr<QDialog> t = Janelas::CriaModal(QStringLiteral("TFrmTrataFoto"), m_p, this,
                                                        {{"sImagem", sImagem}, {"bSempreTratada", bSempre}});
        if (!t)
            return QString();
        t->exec();
        return t->property("sFotoCelular").toString();
    };
    CarregaRecentes();
}

// Defined here because unique_ptr needs the complete TServidorFotoCelular to delete it, and the
// header only declares that name.
TFrmFotoPeloCelular::~TFrmFotoPeloCelular() = default;

// On each failure the method returns with sEndereco still empty, from construction or from the
// last stop, so mostraQR does not draw an address that nobody answers.
void TFrmFotoPeloCelular::OnOff()
{
    if (m_servidor->Ativo()) {
        m_servidor->Para();
        LblEndereco->setText(QStringLiteral("http://"));
        // Must come before mostraQR, which draws whatever sEndereco holds.
        sEndereco.clear();
        mostraQR();
        return;
    }
    sIP = FotoCelular::EnderecoAnunciado();
    if (sIP.trimmed().isEmpty()) {
        LblEndereco->setText(s("Falha ao definir endereço"));
        mostraQR();
        return;
    }
    if (!m_servidor->Inicia(sIP, FotoCelular::PortaPagina(), FotoCelular::PortaArquivos(), FotoCelular::Pasta())) {
        LblEndereco->setText(s("Falha ao definir endereço"));
        m_p.Mensagens().Aviso(s("Não foi possível abrir as portas %1 e %2 no endereço %3. Verifique se outro programa as usa.")
                                  .arg(FotoCelular::PortaPagina())
                                  .arg(FotoCelular::PortaArquivos())
                                  .arg(sIP),
                              kAviso);
        mostraQR();
        return;
    }
    // The address is asked of the started server, not put together from sIP, and the label and the
    // QR code both carry that same text.
    sEndereco = m_servidor->Endereco();
    LblEndereco->setText(sEndereco);
    mostraQR();
}

// A null image becomes an empty pixmap, which removes a code drawn earlier. Level H is the QR
// standard's strongest error correction, at the price of a denser code.
void TFrmFotoPeloCelular::mostraQR()
{
    const QImage qr = QrCode::Imagem(sEndereco, 3, 4, QrCode::TNivel::H);
    ImgQRCode->setPixmap(qr.isNull() ? QPixmap() : QPixmap::fromImage(qr));
}

void TFrmFotoPeloCelular::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    mostraQR();
}

// Rebuilds the strip from the folder in name order, leaving sImgSel and the preview alone. Each
// picture is loaded whole and then fitted into the square: a photo of 4000 by 3000 becomes 102 by
// 76.
void TFrmFotoPeloCelular::CarregaRecentes()
{
    Recentes->clear();
    const QDir pasta(FotoCelular::Pasta());
    for (const QString& f : pasta.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
        const QString caminho = pasta.filePath(f);
        auto* item = new QListWidgetItem(QIcon(QPixmap(caminho).scaled(102, 102, Qt::KeepAspectRatio)), QString(), Recentes);
        // The items have no text, so the click handler finds the file through this role. Any item
        // added to the strip has to carry it.
        item->setData(Qt::UserRole, caminho);
        item->setToolTip(f);
    }
}

// A new photo becomes the selected one at once, even if the user had picked another. It is
// appended at the end of the strip without reading the folder again; the next CarregaRecentes puts
// it in name order.
void TFrmFotoPeloCelular::recebida(const QString& sCaminho)
{
    sImgSel = sCaminho;
    ImgPreview->setPixmap(QPixmap(sCaminho).scaled(ImgPreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* item = new QListWidgetItem(QIcon(QPixmap(sCaminho).scaled(102, 102, Qt::KeepAspectRatio)), QString(), Recentes);
    item->setData(Qt::UserRole, sCaminho);
    item->setToolTip(QFileInfo(sCaminho).fileName());
}

void TFrmFotoPeloCelular::BtnUsarFotoClick()
{
    // Cleared first so that a cancelled treatment cannot leave the path of an earlier choice
    // behind.
    sFotoCelular.clear();
    // The file may have been deleted since it was selected, so a path alone is not enough.
    if (sImgSel.trimmed().isEmpty() || !QFileInfo::exists(sImgSel)) {
        m_p.Mensagens().Aviso(s("Nenhuma imagem selecionada."), kAviso);
        return;
    }
    const QString escolhida = Trata ? Trata(sImgSel, chkTratada->isChecked()) : QString();
    // Saved before the result is examined, so the check box is remembered even when the treatment
    // was cancelled. In that case the window stays open for another choice.
    m_p.CadastraStorage(kFrmFotoCelular, kChkTratada, kTipoChk, QStringLiteral("Checked"),
                        chkTratada->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    if (escolhida.trimmed().isEmpty())
        return;
    sFotoCelular = escolhida;
    // Set before accept, so the path is already there when the opener's exec returns.
    m_p.setProperty("sFotoUsada", sFotoCelular);
    accept();
}

void TFrmFotoPeloCelular::BtnDescartarFotoClick()
{
    if (sImgSel.trimmed().isEmpty() || !QFileInfo::exists(sImgSel)) {
        m_p.Mensagens().Aviso(s("Nenhuma imagem selecionada."), kAviso);
        return;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja remover essa imagem?"), kPergunta))
        return;
    QFile::remove(sImgSel);
    // With the path cleared, another click on either photo button reports that nothing is
    // selected. The strip is then read from the folder again, so a file that could not be removed
    // appears once more.
    sImgSel.clear();
    ImgPreview->clear();
    CarregaRecentes();
}

// QDialog's accept and reject, and closing the window through reject, all end here, so saving and
// stopping the server need no other place. The base call comes last because it hides the window
// and ends exec.
void TFrmFotoPeloCelular::done(int r)
{
    m_p.CadastraStorage(kFrmFotoCelular, kChkTratada, kTipoChk, QStringLiteral("Checked"),
                        chkTratada->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    m_servidor->Para(); // the servers listen only while the window is open
    QDialog::done(r);
}

// ---- the address ------------------------------------------------------------------------------

TFrmConfigFotoCelular::TFrmConfigFotoCelular(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmConfigFotoCelular"));
    setWindowTitle(s("CONFIGURAÇÃO - FOTO PELO CELULAR"));
    // Taking away the close button still leaves Esc, which reaches the reject below.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    RadAutomatico = cria<QRadioButton>(this, "RadAutomatico");
    RadAutomatico->setText(s("Obter IP automaticamente"));
    RadFixo = cria<QRadioButton>(this, "RadFixo");
    RadFixo->setText(s("Usar o seguinte IP"));
    EdtIP = cria<QLineEdit>(this, "EdtIP");
    BtnDefinir = CriaBotao(this, "BtnDefinir", s("Definir"));
    auto* texto = new QLabel(s("Para utilizar essa função, o ideal é que os computadores utilizem um IP fixo, dessa forma, será "
                               "possível adicionar um atalho em seu smartphone para agilizar o uso."),
                             this);
    texto->setWordWrap(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(texto);
    v->addWidget(RadAutomatico);
    auto* h = new QHBoxLayout;
    h->addWidget(RadFixo);
    h->addWidget(EdtIP, 1);
    v->addLayout(h);
    v->addWidget(BtnDefinir, 0, Qt::AlignRight);
    // The file's presence is itself the setting: if it can be read, the address is fixed and the
    // file's trimmed text is that address; otherwise automatic is chosen.
    QFile f(FotoCelular::ArquivoIni());
    if (f.exists() && f.open(QIODevice::ReadOnly)) {
        RadFixo->setChecked(true);
        EdtIP->setText(QString::fromLatin1(f.readAll()).trimmed());
    } else {
        RadAutomatico->setChecked(true);
    }
    connect(BtnDefinir, &QPushButton::clicked, this, &TFrmConfigFotoCelular::BtnDefinirClick);
}

// Automatic is stored by deleting the file, and a fixed address by replacing its whole content.
// The early returns leave m_definido false, so after an empty address or a file that cannot be
// opened the dialog still cannot be cancelled.
void TFrmConfigFotoCelular::BtnDefinirClick()
{
    if (RadAutomatico->isChecked()) {
        QFile::remove(FotoCelular::ArquivoIni());
    } else {
        const QString ip = EdtIP->text().trimmed();
        if (ip.isEmpty()) {
            m_p.Mensagens().Aviso(s("Necessário informar o endereço IP."), kAviso);
            return;
        }
        QFile f(FotoCelular::ArquivoIni());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_p.Mensagens().Aviso(s("Não foi possível gravar o arquivo %1.").arg(FotoCelular::ArquivoIni()), kAviso);
            return;
        }
        f.write(ip.toLatin1() + "\r\n");
    }
    m_definido = true;
    accept();
}

// Holds the dialog open until BtnDefinirClick has finished; Esc before that only brings the
// message. accept does not pass through here.
void TFrmConfigFotoCelular::reject()
{
    if (!m_definido) {
        m_p.Mensagens().Aviso(s("Utilize o botão definir."), kAviso);
        return;
    }
    QDialog::reject();
}

// ---- the treatment ----------------------------------------------------------------------------

TFrmTrataFoto::TFrmTrataFoto(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmTrataFoto"));
    setWindowTitle(s("TRATAR FOTO"));
    setMaximumWidth(850);
    Image1 = cria<QLabel>(this, "Image1");
    Image1->setFixedSize(800, 600);
    Image1->setStyleSheet(QStringLiteral("background: white"));
    Image1->setAlignment(Qt::AlignCenter);
    LblOriginal = cria<QLabel>(this, "LblOriginal");
    LblTratado = cria<QLabel>(this, "LblTratado");
    BtnUsarOriginal = CriaBotao(this, "BtnUsarOriginal", s("Usar original"));
    BtnUsarTratada = CriaBotao(this, "BtnUsarTratada", s("Usar Tratada"));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(s("Arquivo original:"), this), 0, 0);
    g->addWidget(LblOriginal, 0, 1);
    g->addWidget(new QLabel(s("Arquivo tratado:"), this), 1, 0);
    g->addWidget(LblTratado, 1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addLayout(g);
    botoes->addStretch();
    botoes->addWidget(BtnUsarOriginal);
    botoes->addWidget(BtnUsarTratada);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Image1);
    v->addLayout(botoes);
    connect(BtnUsarTratada, &QPushButton::clicked, this, &TFrmTrataFoto::BtnUsarTratadaClick);
    connect(BtnUsarOriginal, &QPushButton::clicked, this, &TFrmTrataFoto::BtnUsarOriginalClick);
}

// sImagem and bSempreTratada have to be set before the dialog is shown, since the treatment is
// made here and its result decides what the user can do next.
void TFrmTrataFoto::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // QString::number writes a point in every locale, so it is swapped for the comma: 1234.5 is
    // shown as 1234,50 Kbytes.
    const auto tamanho = [](const QString& c) {
        return QString::number(FotoCelular::TamanhoArquivo(c), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
               + QStringLiteral(" Kbytes");
    };
    if (!m_logica.ImagemExiste()) {
        m_p.Mensagens().Aviso(s("Imagem original não foi encontrada."), kAviso);
        // With both buttons off the user can only close the dialog. sFotoCelular stays empty, and
        // the first window takes that as no photo chosen.
        BtnUsarOriginal->setEnabled(false);
        BtnUsarTratada->setEnabled(false);
        return;
    }
    LblOriginal->setText(tamanho(m_logica.sImagem));
    // A failed treatment leaves the buttons enabled, so the original can still be used. Returning
    // here also skips the automatic choice below.
    if (!m_logica.Trata()) {
        LblTratado->setText(s("Falha ao gerar"));
        return;
    }
    Image1->setPixmap(QPixmap(m_logica.sImgTratada));
    LblTratado->setText(tamanho(m_logica.sImgTratada));
    // Put off until the event loop runs: an accept from inside the show event would come before
    // exec has entered its loop, and nothing would then end that loop.
    if (bSempreTratada && BtnUsarTratada->isEnabled())
        QTimer::singleShot(0, this, &TFrmTrataFoto::BtnUsarTratadaClick);
}

// An empty result keeps the dialog open, so the user can try again or take the original instead.
void TFrmTrataFoto::BtnUsarTratadaClick()
{
    const QString r = m_logica.UsaTratada();
    if (r.isEmpty()) {
        m_p.Mensagens().Aviso(s("Não foi possível tratar a imagem. Tente novamente."), kAviso);
        return;
    }
    sFotoCelular = r;
    accept();
}

void TFrmTrataFoto::BtnUsarOriginalClick()
{
    // An empty path is not refused here: the dialog closes, and BtnUsarFotoClick treats the empty
    // result as a cancelled choice.
    sFotoCelular = m_logica.UsaOriginal();
    accept();
}
