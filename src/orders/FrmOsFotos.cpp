// The "Fotos" page of the order: the thumbnails, loaded only on request (every photo's bytes are
// read and decoded), adding a photo from a file, its title changed, deleted or saved to a file,
// and the album.
#include "orders/FrmOs.h"

#include "database/ErroBanco.h"
#include "orders/FotosOs.h"
#include "customers/PainelFotoCli.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QBoxLayout>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

namespace {

// A thumbnail: the picture scaled into its frame, keeping its proportions; a click on it is told.
class TMiniatura : public QLabel {
public:
    // The callback must not be empty, since calling an empty std::function throws. The photo's
    // code is kept in m_cod for the click and repeated in the "Tag" property, where it can be read
    // from outside through the plain QWidget.
    TMiniatura(int iCodFoto, std::function<void(int)> aoClicar, QWidget* pai)
        : QLabel(pai), m_cod(iCodFoto), m_clique(std::move(aoClicar))
    {
        setCursor(Qt::PointingHandCursor);
        setAlignment(Qt::AlignCenter);
        setProperty("Tag", iCodFoto);
    }

protected:
    // The class declares no signal and so needs no Q_OBJECT; the click leaves through the
    // std::function instead. QLabel handles the event first, and nothing in this object is touched
    // after the callback.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLabel::mouseReleaseEvent(e);
        m_clique(m_cod);
    }

private:
    int m_cod;
    std::function<void(int)> m_clique;
};

} // namespace

// Builds the page, connects its commands and fills the function members that the photo commands
// call for files and titles. mostraFotos() tests TabFotos, so it skips the photo part until this
// has run.
QWidget* TFrmOs::montaFotos()
{
    TabFotos = new QWidget(PageExtras);
    TabFotos->setObjectName(QStringLiteral("TabFotos"));
    auto* lay = new QVBoxLayout(TabFotos);
    auto* topo = new QHBoxLayout;
    auto* lbl = new QLabel(s("Com o título:"), TabFotos);
    EdtTituloFoto = new QLineEdit(TabFotos);
    EdtTituloFoto->setObjectName(QStringLiteral("EdtTituloFoto"));
    EdtTituloFoto->setMaxLength(150);
    lbl->setBuddy(EdtTituloFoto);
    BtnAdicionarFoto = new QPushButton(s("Adicionar..."), TabFotos);
    BtnAdicionarFoto->setObjectName(QStringLiteral("BtnAdicionarFoto"));
    // In a dialog, an autoDefault button can be pressed by Enter typed in a line edit. Turning it
    // off on the page's buttons keeps Enter in the title field from triggering them.
    BtnAdicionarFoto->setAutoDefault(false);
    auto* menu = new QMenu(BtnAdicionarFoto);
    menu->setObjectName(QStringLiteral("PopAdicionarFoto"));
    menu->addAction(s("Capturar pelo celular"), this, &TFrmOs::Capturarpelocelular1Click);
    menu->addAction(s("Selecionar foto"), this, &TFrmOs::BtnSelFotoClick);
    BtnAdicionarFoto->setMenu(menu);
    LblQtdFotos = new QLabel(s("0 fotos para essa OS"), TabFotos);
    LblQtdFotos->setObjectName(QStringLiteral("LblQtdFotos"));
    BtnAlbum = new QPushButton(s("Álbum"), TabFotos);
    BtnAlbum->setObjectName(QStringLiteral("BtnAlbum"));
    BtnAlbum->setAutoDefault(false);
    topo->addWidget(lbl);
    topo->addWidget(EdtTituloFoto, 1);
    topo->addWidget(BtnAdicionarFoto);
    topo->addWidget(LblQtdFotos);
    topo->addWidget(BtnAlbum);
    lay->addLayout(topo);
    auto* rolagem = new QScrollArea(TabFotos);
    rolagem->setObjectName(QStringLiteral("ScrollFotos"));
    // The scroll area does not size its content, so the code must: 650 x 60 here, enough for the
    // button alone, and the height of the thumbnails in CarregaFotos(). Without those resizes the
    // thumbnails would be cut off.
    rolagem->setWidgetResizable(false);
    auto* fundo = new QWidget;
    auto* lf = new QVBoxLayout(fundo);
    BtnExibirFotos = new QPushButton(s("Exibir fotos dessa OS"), fundo);
    BtnExibirFotos->setObjectName(QStringLiteral("BtnExibirFotos"));
    BtnExibirFotos->setAutoDefault(false);
    lf->addWidget(BtnExibirFotos);
    fundo->resize(650, 60);
    // The content widget was created without a parent; setWidget() gives its ownership to the
    // scroll area.
    rolagem->setWidget(fundo);
    lay->addWidget(rolagem, 1);
    PopFoto = new QMenu(TabFotos);
    PopFoto->setObjectName(QStringLiteral("PopFoto"));
    PopFoto->addAction(s("Alterar título"), this, &TFrmOs::Alterarttulo1Click);
    PopFoto->addAction(s("Ampliar (album)"), this, &TFrmOs::AlbumClick);
    PopFoto->addAction(s("Apagar"), this, &TFrmOs::Apagar1Click);
    PopFoto->addAction(s("Salvar como..."), this, &TFrmOs::Salvarcomo1Click);
    connect(BtnAlbum, &QPushButton::clicked, this, &TFrmOs::AlbumClick);
    connect(BtnExibirFotos, &QPushButton::clicked, this, &TFrmOs::CarregaFotos);

    // A cancelled file dialog returns an empty string, which adicionaFoto() reports as no photo
    // selected.
    EscolheFoto = [this] {
        return QFileDialog::getOpenFileName(this, s("Selecione uma foto"), QString(), s("Arquivos do tipo (*.jpg *.jpeg)"));
    };
    RecebeDoCelular = [this] { return TPainelFotoCli::FotoPeloCelular(m_p, this); };
    EscolheDestinoFoto = [this](const QString& sProposto) {
        QFileDialog d(this, s("Escolha onde salvar a imagem"), QString(), s("Todos os arquivos (*.*)"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        // The question about a file already there is the window's own.
        d.setOption(QFileDialog::DontConfirmOverwrite);
        // The suffix of the proposed name completes one typed without it: with "foto.jpg"
        // proposed, typing "frente" gives "frente.jpg".
        d.setDefaultSuffix(QFileInfo(sProposto).suffix());
        d.selectFile(sProposto);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
    // The field opens empty, not with the current title. The result is false on cancel, but OK on
    // an empty field returns true, so the caller also has to test the text.
    InformeTituloFoto = [this](QString& sTitulo) {
        bool ok = false;
        sTitulo = QInputDialog::getText(this, s("Informe o novo TÍTULO"), s("Informe o novo título"), QLineEdit::Normal, QString(), &ok);
        return ok;
    };
    return TabFotos;
}

// Another order shown: its counter and proposed title, the thumbnails hidden until asked for.
void TFrmOs::mostraFotos()
{
    // The customer and vehicle buttons of the header act on an order shown.
    for (QWidget* w : std::initializer_list<QWidget*>{BtnAtuDadosCli, BtnInfoVec, btnestvec, BtnHistVec, BtnObsPadrao})
        if (w)
            w->setEnabled(m_os.TemOS());
    // Showing the same order again stops here, so thumbnails already loaded stay in place. The
    // header buttons above are updated on every call, because whether there is an order can matter
    // to them even without the photo page.
    if (!TabFotos || m_codFotos == m_os.Codigo())
        return;
    m_codFotos = m_os.Codigo();
    bFotosCarregadas = false;
    // deleteLater() destroys the panel once control is back in the event loop. The pointer is
    // cleared at once, so a CarregaFotos() that runs before then does not delete the same panel
    // again.
    if (PnlFotos) {
        PnlFotos->deleteLater();
        PnlFotos = nullptr;
    }
    BtnExibirFotos->show();
    BtnExibirFotos->setEnabled(m_os.TemOS());
    for (QWidget* w : std::initializer_list<QWidget*>{EdtTituloFoto, BtnAdicionarFoto, BtnAlbum})
        w->setEnabled(m_os.TemOS());
    contaFotos();
}

void TFrmOs::contaFotos()
{
    // Zero is written first, so the early return and a failed query both leave a counter that does
    // not belong to the previous order.
    LblQtdFotos->setText(TFotosOs::TextoContador(0));
    // Counting happens only when the photo database is already open; unlike the commands below,
    // this method does not call Conecta(), so merely showing an order does not depend on that
    // connection.
    if (!m_os.TemOS() || !m_p.DBFOTO().isOpen())
        return;
    try {
        const int n = TFotosOs(m_p, m_os.Codigo()).Conta();
        LblQtdFotos->setText(TFotosOs::TextoContador(n));
        // The same count feeds the label and the proposed title, so adding or deleting a photo
        // changes both. Text typed in the field is replaced here.
        EdtTituloFoto->setText(TFotosOs::TituloProposto(n));
    } catch (const TErroBanco&) {
        // The counter stays at 0: the photo database answers again on the next action.
    }
}

// Rebuilds the whole panel from the database. It is the slot of the "Exibir fotos" button and also
// the refresh after a photo is added, renamed or deleted, so those commands make the thumbnails
// visible even if they had not been asked for.
void TFrmOs::CarregaFotos()
{
    if (!m_os.TemOS())
        return;
    TFotosOs fotos(m_p, m_os.Codigo());
    if (!fotos.Conecta())
        return;
    // The list is read completely before the old panel is touched; if the query fails, the
    // thumbnails on screen remain.
    QList<TFotosOs::TFoto> lista;
    try {
        lista = fotos.Lista();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    // The scroll area is found by its object name, so the name set in montaFotos() must stay the
    // same as this one.
    auto* rolagem = TabFotos->findChild<QScrollArea*>(QStringLiteral("ScrollFotos"));
    QWidget* fundo = rolagem->widget();
    // Deleting the panel takes its frames and thumbnails with it. The pointer is assigned again
    // just below with no return in between, so it is not left dangling.
    if (PnlFotos)
        delete PnlFotos;
    BtnExibirFotos->hide();
    PnlFotos = new QWidget(fundo);
    PnlFotos->setObjectName(QStringLiteral("PnlFotos"));
    // The panel is outside the content's layout and is placed by hand. At 1,1 with width 650,
    // inside a content of 652 and two pixels taller, it keeps a one-pixel margin: a panel 400 high
    // gives a content 402 high.
    PnlFotos->setGeometry(1, 1, 650, TFotosOs::AlturaPainel(lista.size()));
    for (int j = 0; j < lista.size(); ++j) {
        const TFotosOs::TFoto& f = lista.at(j);
        auto* quadro = new QGroupBox(f.sTitulo, PnlFotos);
        quadro->setObjectName(QStringLiteral("grpfoto") + QString::number(j));
        quadro->setGeometry(TFotosOs::Quadro(j));
        auto* lq = new QVBoxLayout(quadro);
        auto* img = new TMiniatura(f.iCodigo, [this](int cod) { ImagemClick(cod); }, quadro);
        img->setObjectName(QStringLiteral("imageC_") + QString::number(j));
        // Bytes that do not decode give a null image. The frame still appears with its title and
        // an empty label that can be clicked, so the menu remains available for that photo.
        const QImage imagem = TFotosOs::Imagem(f);
        // The picture is fitted to 280 x 180 by the tighter side: 1600 x 1200 becomes 240 x 180,
        // because the height limits it. Smaller pictures are enlarged by the same rule.
        if (!imagem.isNull())
            img->setPixmap(QPixmap::fromImage(imagem.scaled(280, 180, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        lq->addWidget(img);
        quadro->show();
    }
    fundo->resize(652, TFotosOs::AlturaPainel(lista.size()) + 2);
    // A widget created inside a parent already on screen stays hidden until show() is called, so
    // the panel appears once, with its frames complete.
    PnlFotos->show();
    bFotosCarregadas = true;
}

// The menu's actions carry no argument, so the clicked photo's code travels in iCodImgSel and must
// be stored before the menu opens. popup() returns immediately, unlike exec(), so the thumbnail's
// mouse event has ended by the time an action makes CarregaFotos() delete that thumbnail.
void TFrmOs::ImagemClick(int iCodFoto)
{
    iCodImgSel = iCodFoto;
    PopFoto->popup(QCursor::pos());
}

// The chosen file belongs to the user, so it is kept after the photo is stored.
void TFrmOs::BtnSelFotoClick() { adicionaFoto(EscolheFoto, false); }

// "Selecionar foto" and "Capturar pelo celular": the order saved first, the title typed, the file
// from its source stored as a new photo of the order (a phone's file deleted once stored).
void TFrmOs::adicionaFoto(const std::function<QString()>& origem, bool bApagaArquivo)
{
    if (!m_os.TemOS())
        return;
    // A field still being edited loses the focus here, so what it does on leaving happens before
    // the order's state is tested.
    BtnAdicionarFoto->setFocus();
    // Two cases lead to a save. An order not yet saved asks first, and No ends the command; one
    // with pending changes is saved without a question. If either save fails, the order is shown
    // again and no photo is added.
    if (m_os.NaoSalva()) {
        if (!m_p.Mensagens().Pergunta(s("Antes de adicionar uma foto é necessário salvar a OS.\rDeseja salvar agora?"),
                                      QStringLiteral("Pergunta")))
            return;
        if (!salvaComLinhas()) {
            mostra();
            return;
        }
    } else if (m_os.Pendente() && !salvaComLinhas()) {
        mostra();
        return;
    }
    mostra();
    const QString titulo = EdtTituloFoto->text();
    if (titulo.trimmed().isEmpty()) {
        m_p.Mensagens().Aviso(s("O título da imagem deve ser informado."), QStringLiteral("Aviso"));
        // Counting again puts the proposed title back in the blank field, provided the photo
        // database is open and answers.
        contaFotos();
        return;
    }
    TFotosOs fotos(m_p, m_os.Codigo());
    if (!fotos.Conecta())
        return;
    // The source is asked last, after the order, the title and the connection are settled, so the
    // user does not pick or send a photo that would then be refused. A source that was not set
    // counts as no file.
    const QString arquivo = origem ? origem().trimmed() : QString();
    if (arquivo.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhuma foto foi selecionada."), QStringLiteral("Aviso"));
        return;
    }
    try {
        // Two kinds of failure are told apart: a result of zero or less is reported as an
        // unreadable file, while a database error arrives as an exception.
        if (fotos.Adiciona(titulo, arquivo) <= 0) {
            m_p.Mensagens().Aviso(s("Não foi possível ler o arquivo da foto."), QStringLiteral("Aviso"));
            return;
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    // Reached only after the photo is stored; the failures above return earlier and leave the
    // phone's file on disk.
    if (bApagaArquivo)
        QFile::remove(arquivo);
    contaFotos();
    m_p.Mensagens().Aviso(s("A foto foi adicionada com sucesso."), QStringLiteral("Aviso"));
    CarregaFotos();
}

void TFrmOs::Capturarpelocelular1Click() { adicionaFoto(RecebeDoCelular, true); }

void TFrmOs::Alterarttulo1Click()
{
    TFotosOs fotos(m_p, m_os.Codigo());
    if (!fotos.Conecta())
        return;
    try {
        // The photo is looked up again because the thumbnails may be older than the database; if
        // it is no longer there, the command ends without a message.
        if (!fotos.Foto(iCodImgSel))
            return;
        if (!m_p.Mensagens().Pergunta(s("Deseja alterar o título da imagem?"), QStringLiteral("Pergunta")))
            return;
        QString titulo;
        // Cancelling, a blank title and a missing input function are treated alike: the warning is
        // shown and the stored title stays.
        if (!InformeTituloFoto || !InformeTituloFoto(titulo) || titulo.trimmed().isEmpty()) {
            m_p.Mensagens().Aviso(s("O novo título não foi informado!"), QStringLiteral("Aviso"));
            return;
        }
        fotos.Renomeia(iCodImgSel, titulo);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    CarregaFotos();
    m_p.Mensagens().Aviso(s("O título foi alterado com sucesso."), QStringLiteral("Aviso"));
}

void TFrmOs::Apagar1Click()
{
    // Pictures of a closed or blocked order are evidence of how the vehicle came and went: they
    // go only where the order itself may change.
    if (!m_os.TemOS() || !podeAlterar() || bloqueada())
        return;
    TFotosOs fotos(m_p, m_os.Codigo());
    if (!fotos.Conecta())
        return;
    try {
        // Read before the question because the question quotes the title: a photo called "Frente"
        // is asked about as [Frente].
        const auto f = fotos.Foto(iCodImgSel);
        if (!f)
            return;
        if (!m_p.Mensagens().Pergunta(s("Deseja apagar a foto [") + f->sTitulo + s("] da relação de fotos dessa OS?"),
                                      QStringLiteral("Pergunta")))
            return;
        fotos.Apaga(iCodImgSel);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    // The counter and the proposed title are updated first, then the panel is rebuilt without the
    // deleted photo.
    contaFotos();
    CarregaFotos();
    m_p.Mensagens().Aviso(s("A foto foi removida com sucesso."), QStringLiteral("Aviso"));
}

void TFrmOs::Salvarcomo1Click()
{
    TFotosOs fotos(m_p, m_os.Codigo());
    // Declared outside the try block because the photo read here is used after it, both for the
    // proposed name and for writing the file.
    std::optional<TFotosOs::TFoto> f;
    try {
        f = fotos.Foto(iCodImgSel);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    if (!f)
        return;
    const QString destino = EscolheDestinoFoto ? EscolheDestinoFoto(TFotosOs::NomeProposto(*f)) : QString();
    if (destino.isEmpty())
        return;
    // EscolheDestinoFoto turns off the file dialog's own overwrite warning, so this is the one
    // question about an existing file.
    if (QFileInfo::exists(destino)) {
        if (!m_p.Mensagens().Pergunta(s("Já existe um arquivo com o mesmo nome escolhido. Deseja substituí-lo?"), QStringLiteral("Pergunta")))
            return;
        QFile::remove(destino);
    }
    if (TFotosOs::Salva(*f, destino))
        m_p.Mensagens().Aviso(s("Arquivo salvo com sucesso."), QStringLiteral("Aviso"));
    else
        m_p.Mensagens().Aviso(s("Falha ao salvar arquivo. Tente novamente."), QStringLiteral("Aviso"));
}

void TFrmOs::AlbumClick()
{
    if (!m_os.TemOS())
        return;
    TFotosOs fotos(m_p, m_os.Codigo());
    if (!fotos.Conecta())
        return;
    int n = 0;
    try {
        // Counted in the database, not taken from the label, which also shows 0 when the photo
        // database was closed or failed as the order was shown.
        n = fotos.Conta();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    if (n == 0) {
        m_p.Mensagens().Aviso(s("Nenhuma foto nessa OS."), QStringLiteral("Aviso"));
        return;
    }
    Janelas::AbreModal(QStringLiteral("TFrmAlbum"), m_p, this, {{"iCodOs", m_os.Codigo()}});
}
