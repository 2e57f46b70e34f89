/*
 * Edits the background picture's settings and renders them to an image file. m_dados is the
 * working copy of the stored settings: carregar pushes it into five stacked previews and the
 * controls, and Posta reads it back from them, saves it through PlanoFundo and reloads. Font, text
 * colour and background colour have no control of their own; they live in the first label and the
 * first panel, which Posta reads, so a change to them must be painted there before Posta is
 * called. The model number and the picture are set directly in m_dados, after a Posta that saves
 * pending edits. Aplicar finally grabs the visible preview into the output file and closes the
 * dialog.
 */
#include "principal/FrmMontaPlanoDeFundo.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "core/Mensagens.h"
#include "ui/Controles.h"

#include <QBuffer>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmMontaPlanoDeFundo);

// A preview's picture: stretched over the area, kept in proportion, or at its own size; centred
// or from the top-left corner.
class TImagemFundo : public QWidget {
public:
    // The picture lets mouse events through to what lies under it.
    explicit TImagemFundo(QWidget* pai) : QWidget(pai) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    QImage imagem;
    bool bEstica = false, bProporcional = false, bCentro = false;

protected:
    // Works out the drawn size first and the corner second, because centring needs the final size.
    void paintEvent(QPaintEvent*) override
    {
        if (imagem.isNull())
            return;
        QPainter p(this);
        QSize tam = imagem.size();
        // For an 800x300 picture in a 400x300 area, proportional gives 400x150 and stretched alone
        // gives a distorted 400x300. A 200x100 picture stays as it is when only proportional is
        // set, since that flag alone never enlarges; with both flags it grows to 400x200.
        if (bEstica || (bProporcional && (tam.width() > width() || tam.height() > height())))
            tam = bProporcional ? tam.scaled(size(), Qt::KeepAspectRatio) : size();
        QPoint canto(0, 0);
        // The 400x150 case lands at (0, 75). A picture larger than the area and not scaled gets a
        // negative corner, for example -100 for a width of 600 in 400, so its middle shows and the
        // edges are cut off.
        if (bCentro)
            canto = QPoint((width() - tam.width()) / 2, (height() - tam.height()) / 2);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(canto, tam), imagem);
    }
};

namespace {

// In model order: entry i is the caption of model i + 1, which is how the menu built in the
// constructor numbers them.
const char* const kNomesModelosFundo[5] = {"Modelo 1 - Somente texto", "Modelo 2 - Imagem com texto abaixo",
                                      "Modelo 3 - Imagem com texto acima", "Modelo 4 - Texto sobre a imagem",
                                      "Modelo 5 - Somente imagem"};

const QString kSemTextoFundo = QStringLiteral("Esse modelo não possui texto.\rCaso queira utilizar um texto ou texto com imagem, "
                                         "clique em: SELECIONE O MODELO - e escolha um que tenha texto.");
const QString kSemImagemFundo = QStringLiteral("Esse modelo não possui uma imagem.\rCaso queira utilizar uma imagem, clique em: "
                                          "SELECIONE O MODELO - e escolha um que tenha imagem");

// A child widget doesn't fill its own background by default, so the palette colour would stay
// unseen without autoFillBackground. The palette also serves as storage: Posta reads the
// background colour back from it.
void pintaFundo(QWidget* w, const QColor& cor)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, cor);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace

TFrmMontaPlanoDeFundo::TFrmMontaPlanoDeFundo(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmMontaPlanoDeFundo"));
    setWindowTitle(QStringLiteral("MONTAR PLANO DE FUNDO"));
    // The three pickers are held as callables, so the slots depend only on their results. Here a
    // cancelled dialog gives an empty path.
    EscolheImagem = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Selecionar"), QString(),
                                            QStringLiteral("*.bmp , *.jpg , *.jpeg , *.png , *.gif , *.ico , *.emf , *.wmf "
                                                           "(*.bmp *.jpg *.jpeg *.png *.gif *.ico *.emf *.wmf)"));
    };
    // The font is changed only when the dialog is accepted; on false the caller's font is
    // untouched.
    EscolheFonte = [this](QFont& f) {
        bool ok = false;
        QFontDialog dlg(f, this);
        if (dlg.exec() == QDialog::Accepted) {
            f = dlg.selectedFont();
            ok = true;
        }
        return ok;
    };
    // A cancelled colour dialog returns an invalid colour, which is reported as false and leaves c
    // as it was.
    EscolheCor = [this](QColor& c) {
        const QColor nova = QColorDialog::getColor(c, this, QStringLiteral("Cor de fundo"));
        if (!nova.isValid())
            return false;
        c = nova;
        return true;
    };

    auto* lay = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto* grpImagem = new QGroupBox(QStringLiteral("IMAGEM"), this);
    auto* layImg = new QHBoxLayout(grpImagem);
    ChkProporcional = cria<QCheckBox>(grpImagem, "ChkProporcional");
    ChkProporcional->setText(QStringLiteral("Proporcional"));
    ChkEsticar = cria<QCheckBox>(grpImagem, "ChkEsticar");
    ChkEsticar->setText(QStringLiteral("Esticar"));
    ChkCentralizado = cria<QCheckBox>(grpImagem, "ChkCentralizado");
    ChkCentralizado->setText(QStringLiteral("Centralizado"));
    BtnRemover = cria<QPushButton>(grpImagem, "BtnRemover");
    BtnRemover->setText(QStringLiteral("Remover "));
    BtnSelecionar = cria<QPushButton>(grpImagem, "BtnSelecionar");
    BtnSelecionar->setText(QStringLiteral("Selecionar"));
    for (QWidget* w : std::initializer_list<QWidget*>{ChkProporcional, ChkEsticar, ChkCentralizado, BtnRemover, BtnSelecionar})
        layImg->addWidget(w);
    barra->addWidget(grpImagem);

    auto* grpTexto = new QGroupBox(QStringLiteral("Texto"), this);
    auto* layTxt = new QHBoxLayout(grpTexto);
    EdtTexto = cria<QLineEdit>(grpTexto, "EdtTexto");
    EdtTexto->setMaxLength(500);
    EdtTexto->setToolTip(QStringLiteral("SUGESTÃO: Preencher com o nome da Empresa"));
    // The filter catches Enter before the line edit and the dialog see it.
    EdtTexto->installEventFilter(this);
    layTxt->addWidget(EdtTexto, 1);
    layTxt->addWidget(new QLabel(QStringLiteral("Alinhamento"), grpTexto));
    CmbAlinhamento = cria<QComboBox>(grpTexto, "CmbAlinhamento");
    // The item data, not the caption, is what gets stored in the settings and searched for by
    // carregar, so captions may change freely but these values may not.
    CmbAlinhamento->addItem(QStringLiteral("Centralizado"), QStringLiteral("taCenter"));
    CmbAlinhamento->addItem(QStringLiteral("Esquerda"), QStringLiteral("taLeftJustify"));
    CmbAlinhamento->addItem(QStringLiteral("Direita"), QStringLiteral("taRightJustify"));
    layTxt->addWidget(CmbAlinhamento);
    layTxt->addWidget(new QLabel(QStringLiteral("Fonte"), grpTexto));
    BtnFonte = cria<QPushButton>(grpTexto, "BtnFonte");
    BtnFonte->setText(QStringLiteral("..."));
    layTxt->addWidget(BtnFonte);

    BtnCorFundo = cria<QPushButton>(this, "BtnCorFundo");
    BtnCorFundo->setText(QStringLiteral("Cor de fundo"));
    BtnModelo = cria<QToolButton>(this, "BtnModelo");
    BtnModelo->setText(QStringLiteral("Selecione o Modelo"));
    BtnModelo->setPopupMode(QToolButton::InstantPopup);
    PopModelos = new QMenu(BtnModelo);
    PopModelos->setObjectName(QStringLiteral("PopModelos"));
    // The lambda copies i, so each menu entry keeps its own number; models count from 1, the
    // arrays from 0.
    for (int i = 0; i < 5; ++i)
        PopModelos->addAction(QString::fromUtf8(kNomesModelosFundo[i]), this, [this, i] { SelecionaModelo(i + 1); });
    BtnModelo->setMenu(PopModelos);
    BtnAplicar = cria<QPushButton>(this, "BtnAplicar");
    BtnAplicar->setText(QStringLiteral("Aplicar alterações"));
    barra->addWidget(BtnCorFundo);
    barra->addWidget(BtnModelo);
    barra->addWidget(BtnAplicar);
    barra->addStretch();
    lay->addLayout(barra);
    lay->addWidget(grpTexto);

    // The five previews share one place; only the chosen model's shows.
    auto* area = new QWidget(this);
    auto* pilha = new QStackedLayout(area);
    // StackAll leaves every page visible, so the layout doesn't choose one; carregar does, by
    // hiding all the panels and showing the chosen one.
    pilha->setStackingMode(QStackedLayout::StackAll);
    for (int m = 0; m < 5; ++m) {
        auto* g = new QFrame(area);
        g->setObjectName(QStringLiteral("grpMod%1").arg(m + 1));
        grpMod[m] = g;
        pilha->addWidget(g);
        QLabel* texto = nullptr;
        // Model 5 has no text and model 1 no picture, so each array holds four entries with
        // different offsets: model 4 (m = 3) uses lblTexto[3] and m_imagens[2]. Loops over either
        // array thus need no null checks.
        if (m < 4) {
            texto = new QLabel(g);
            texto->setObjectName(QStringLiteral("lblTexto%1").arg(m + 1));
            texto->setWordWrap(true);
            lblTexto[m] = texto;
        }
        if (m > 0)
            m_imagens[m - 1] = new TImagemFundo(g);
        switch (m) {
        case 0: { // the text alone, filling the panel
            auto* l = new QVBoxLayout(g);
            l->addWidget(texto);
            // The label covers most of its panel and fills itself, which is why carregar gives it
            // the background colour separately.
            texto->setAutoFillBackground(true);
            break;
        }
        case 1:
        case 2: { // the picture, the text below or above it
            auto* l = new QVBoxLayout(g);
            l->setContentsMargins(0, 0, 0, 0);
            // Caps the text so that it can't squeeze the picture, which has the stretch factor and
            // takes the rest of the panel.
            texto->setMaximumHeight(135);
            if (m == 2)
                l->addWidget(texto);
            l->addWidget(m_imagens[m - 1], 1);
            if (m == 1)
                l->addWidget(texto);
            break;
        }
        case 3: { // the text over the picture
            auto* l = new QStackedLayout(g);
            l->setStackingMode(QStackedLayout::StackAll);
            l->addWidget(texto);
            l->addWidget(m_imagens[m - 1]);
            // Text and picture share the same rectangle; the one on top in the sibling order is
            // painted last, and that has to be the text.
            texto->raise();
            break;
        }
        default: { // the picture alone
            auto* l = new QVBoxLayout(g);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(m_imagens[m - 1]);
            break;
        }
        }
    }
    lay->addWidget(area, 1);

    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmMontaPlanoDeFundo::Selecionar);
    connect(BtnRemover, &QPushButton::clicked, this, &TFrmMontaPlanoDeFundo::Remover);
    connect(BtnFonte, &QPushButton::clicked, this, &TFrmMontaPlanoDeFundo::Fonte);
    connect(BtnCorFundo, &QPushButton::clicked, this, &TFrmMontaPlanoDeFundo::CorDeFundo);
    connect(BtnAplicar, &QPushButton::clicked, this, &TFrmMontaPlanoDeFundo::Aplicar);
    connect(EdtTexto, &QLineEdit::editingFinished, this, &TFrmMontaPlanoDeFundo::Posta);
    // The activated signal comes only from a user's choice, so carregar can set the index without
    // triggering a save. The check boxes below use toggled, which setChecked also emits, and
    // therefore need the m_carregando test.
    connect(CmbAlinhamento, &QComboBox::activated, this, &TFrmMontaPlanoDeFundo::Posta);
    for (QCheckBox* c : {ChkProporcional, ChkEsticar, ChkCentralizado})
        connect(c, &QCheckBox::toggled, this, [this] {
            if (!m_carregando)
                Posta();
        });
    resize(900, 600);

    // Loaded last, because carregar touches all the previews and controls created above.
    m_dados = PlanoFundo::Abre(m_p);
    carregar();
}

// A stored model number outside 1 to 5 is clamped instead of indexing past the array: 0 shows
// model 1 and 9 shows model 5.
QFrame* TFrmMontaPlanoDeFundo::ModeloVisivel() const
{
    return grpMod[qBound(1, m_dados.iModelo, 5) - 1];
}

// Fills all five previews, not just the visible one, so switching models only changes which panel
// shows and Posta can rely on the first label and panel whatever the model.
void TFrmMontaPlanoDeFundo::carregar()
{
    // Without the flag, the first setChecked below that changes a box would call Posta while the
    // other boxes still held old values, and those would be saved.
    m_carregando = true;
    const QFont fonte = PlanoFundo::Fonte(m_dados.sFonte);
    // An alignment text that isn't recognised leaves the labels aligned as they were.
    bool conhecido = false;
    const Qt::Alignment alinhamento = PlanoFundo::Alinhamento(m_dados.sAlinhamento, &conhecido);
    for (QLabel* t : lblTexto) {
        t->setText(m_dados.sTexto);
        t->setFont(fonte);
        QPalette pal = t->palette();
        pal.setColor(QPalette::WindowText, Texto::HexToTColor(m_dados.sCorTexto));
        t->setPalette(pal);
        if (conhecido)
            t->setAlignment(alinhamento | Qt::AlignVCenter);
    }
    // With no stored colour the panels keep the one they have, and the next Posta takes that
    // colour from the first panel.
    if (!m_dados.sCorFundo.isEmpty()) {
        const QColor fundo = Texto::HexToTColor(m_dados.sCorFundo);
        for (QFrame* g : grpMod)
            pintaFundo(g, fundo);
        pintaFundo(lblTexto[0], fundo);
    }
    QImage imagem;
    // Missing or undecodable picture data leaves a null image, for which paintEvent draws nothing.
    if (!m_dados.imagem.isEmpty())
        imagem.loadFromData(m_dados.imagem);
    for (TImagemFundo* i : m_imagens) {
        i->imagem = imagem;
        i->bEstica = m_dados.bEsticado;
        i->bProporcional = m_dados.bProporcional;
        i->bCentro = m_dados.bCentralizado;
        i->update();
    }
    for (QFrame* g : grpMod)
        g->hide();
    ModeloVisivel()->show();
    EdtTexto->setText(m_dados.sTexto);
    // An unknown alignment isn't in the list, so the combo box keeps its current choice.
    const int idx = CmbAlinhamento->findData(m_dados.sAlinhamento);
    if (idx >= 0)
        CmbAlinhamento->setCurrentIndex(idx);
    ChkProporcional->setChecked(m_dados.bProporcional);
    ChkEsticar->setChecked(m_dados.bEsticado);
    ChkCentralizado->setChecked(m_dados.bCentralizado);
    m_carregando = false;
}

// Saves everything the controls and the first preview hold, then reloads the previews from the
// result. The model and the picture aren't read here; they go out as m_dados already has them.
void TFrmMontaPlanoDeFundo::Posta()
{
    if (m_carregando)
        return;
    // What the controls hold, as model 1 shows it, goes into the row.
    m_dados.sTexto = EdtTexto->text();
    m_dados.sAlinhamento = CmbAlinhamento->currentData().toString();
    m_dados.sFonte = PlanoFundo::TextoFonte(lblTexto[0]->font());
    m_dados.sCorTexto = Texto::TColorToHex(lblTexto[0]->palette().color(QPalette::WindowText));
    m_dados.sCorFundo = Texto::TColorToHex(grpMod[0]->palette().color(QPalette::Window));
    m_dados.bProporcional = ChkProporcional->isChecked();
    m_dados.bEsticado = ChkEsticar->isChecked();
    m_dados.bCentralizado = ChkCentralizado->isChecked();
    try {
        PlanoFundo::Grava(m_p, m_dados);
    } catch (const std::exception& e) {
        m_p.ManipulaExcecoes(this, e);
        // After a failed save the stored settings replace the working copy, so the screen goes
        // back to what is really saved and the edits are dropped.
        m_dados = PlanoFundo::Abre(m_p);
    }
    carregar();
}

// Posta comes first because carregar rewrites the text box, and text typed but not yet saved would
// otherwise be lost.
void TFrmMontaPlanoDeFundo::SelecionaModelo(int iModelo)
{
    Posta();
    m_dados.iModelo = qBound(1, iModelo, 5);
    try {
        PlanoFundo::Grava(m_p, m_dados);
    } catch (const std::exception& e) {
        m_p.ManipulaExcecoes(this, e);
    }
    carregar();
}

// Tells the user that model 5 shows no text when they type into the box. Keys that produce no
// text, such as arrows and Shift, give no notice.
bool TFrmMontaPlanoDeFundo::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdtTexto && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Enter saves and is swallowed; passed on, it could also press one of the dialog's
        // buttons.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Posta();
            return true;
        }
        // The key still goes in.
        if (m_dados.iModelo == 5 && !k->text().isEmpty())
            m_p.Mensagens().Informacao(kSemTextoFundo, kAviso);
    }
    return QDialog::eventFilter(alvo, e);
}

void TFrmMontaPlanoDeFundo::Selecionar()
{
    // Refused before the file picker opens, since model 1 has no place for a picture.
    if (m_dados.iModelo == 1) {
        m_p.Mensagens().Informacao(kSemImagemFundo, kAviso);
        return;
    }
    const QString arquivo = EscolheImagem();
    if (arquivo.isEmpty())
        return;
    QImage imagem;
    if (!imagem.load(arquivo)) {
        m_p.Mensagens().Informacao(QStringLiteral("O arquivo selecionado não é uma imagem válida."), kAviso);
        return;
    }
    // The picture is encoded again as BMP, so the settings hold one format whatever type of file
    // was chosen.
    QByteArray bmp;
    QBuffer buf(&bmp);
    buf.open(QIODevice::WriteOnly);
    imagem.save(&buf, "BMP");
    // Must run before the picture is assigned: when its save fails, Posta replaces m_dados with
    // the stored settings, and a picture put there earlier would vanish with them.
    Posta();
    m_dados.imagem = bmp;
    try {
        PlanoFundo::Grava(m_p, m_dados);
    } catch (const std::exception& e) {
        m_p.ManipulaExcecoes(this, e);
        m_dados = PlanoFundo::Abre(m_p);
    }
    carregar();
}

void TFrmMontaPlanoDeFundo::Remover()
{
    if (m_dados.imagem.isEmpty())
        return;
    // Same order as in Selecionar: pending edits are saved first, and only then is the picture
    // cleared and saved.
    Posta();
    m_dados.imagem.clear();
    try {
        PlanoFundo::Grava(m_p, m_dados);
    } catch (const std::exception& e) {
        m_p.ManipulaExcecoes(this, e);
        m_dados = PlanoFundo::Abre(m_p);
    }
    carregar();
}

void TFrmMontaPlanoDeFundo::Fonte()
{
    QFont f = lblTexto[0]->font();
    if (!EscolheFonte(f))
        return;
    // The labels get the font before Posta because Posta reads it from the first of them;
    // otherwise the old font would be saved and loaded again.
    for (QLabel* t : lblTexto)
        t->setFont(f);
    Posta();
}

void TFrmMontaPlanoDeFundo::CorDeFundo()
{
    QColor c = grpMod[0]->palette().color(QPalette::Window);
    if (!EscolheCor(c))
        return;
    // Only the panels are painted here. The first label, which fills itself, gets the colour from
    // carregar at the end of Posta.
    for (QFrame* g : grpMod)
        pintaFundo(g, c);
    Posta();
}

// Returns true only when the new file is in place and the dialog has been accepted; on every false
// the dialog stays open for another try.
bool TFrmMontaPlanoDeFundo::Aplicar()
{
    // Runs before the question, so the settings stay saved even when the user answers no; the
    // answer decides only about the image file.
    Posta();
    if (!m_p.Mensagens().Pergunta(QStringLiteral("A imagem de fundo será atualizada. Deseja continuar?"), QStringLiteral("Pergunta")))
        return false;
    // The grab has the panel's present size, so the dialog's size sets the dimensions of the
    // picture that is written.
    QFrame* modelo = ModeloVisivel();
    // The panel drawn into the picture by itself, so nothing covering it on screen goes in.
    const QImage imagem = modelo->grab().toImage();
    const QString destino = PlanoFundo::ArquivoSaida();
    // The image is written beside the target under a temporary name, so a failed write leaves the
    // current background file untouched.
    const QString temporario = destino + QStringLiteral(".novo");
    QFile::remove(temporario);
    if (imagem.isNull() || !imagem.save(temporario, "BMP")) {
        QFile::remove(temporario);
        m_p.Mensagens().Informacao(QStringLiteral("Não foi possível gravar a imagem de fundo. Tente novamente."), kAviso);
        return false;
    }
    // QFile::rename refuses to overwrite an existing file, so the old one has to go first.
    QFile::remove(destino);
    if (!QFile::rename(temporario, destino)) {
        QFile::remove(temporario);
        m_p.Mensagens().Informacao(QStringLiteral("Não foi possível gravar a imagem de fundo. Tente novamente."), kAviso);
        return false;
    }
    // Set before accept, so a caller finds the path as soon as the dialog returns.
    sArquivoFundo = destino;
    accept();
    return true;
}
