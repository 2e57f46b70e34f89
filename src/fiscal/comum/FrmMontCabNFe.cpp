/*
 * Builds the header designer and keeps its controls in step with one row, Dados.Cabecalho. A
 * change by the user goes into the row first; atualizaPrevia then draws the preview from the row
 * and sets Salvar and Cancelar by Dados.Modificado(). mostraDados goes the other way, from row to
 * controls, with m_mostrando raised so that the spin boxes do not write back. leCampos takes in
 * what is still being typed, so the event filter, the flag boxes, Atualizar, Salvar and done call
 * it before acting. The header in use is read from the file on disk, not from the row.
 */
#include "fiscal/comum/FrmMontCabNFe.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/ImagemCabecalho.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmMontCabNFE);

namespace {

// The alignment list: what it shows and what the row keeps.
const struct {
    const char* texto;
    // Kept as item data, apart from the shown text, and found again by findData; renaming one
    // would orphan rows saved with it.
    const char* valor;
} kAlinhamentosCabNFe[] = {{"Centralizado", "taCenter"}, {"Esquerda", "taLeftJustify"}, {"Direita", "taRightJustify"}};

} // namespace

// Controls come first, then connections, then the row, because mostraDados touches controls made
// all through this constructor.
TFrmMontCabNFE::TFrmMontCabNFE(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), Dados(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmMontCabNFE"));
    setWindowTitle(s("MONTAGEM DE CABEÇALHO DA NF-E"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    const auto nomeia = [](auto* w, const QString& nome) {
        w->setObjectName(nome);
        return w;
    };
    const auto botao = [&](const QString& nome, const QString& texto, QWidget* pai) {
        auto* b = nomeia(new QPushButton(texto, pai), nome);
        // Push buttons in a QDialog are autoDefault from the start, so Enter in a control such as
        // an alignment list would press one of them.
        b->setAutoDefault(false);
        return b;
    };
    const auto caixa = [&](const QString& nome, const QString& texto, QWidget* pai) { return nomeia(new QCheckBox(texto, pai), nome); };

    auto* linhas = new QGridLayout;
    linhas->addWidget(new QLabel(QStringLiteral("Topo"), this), 0, 2);
    linhas->addWidget(new QLabel(QStringLiteral("Alinhamento"), this), 0, 3);
    linhas->addWidget(new QLabel(QStringLiteral("Fonte"), this), 0, 4);
    for (int i = 0; i < CabecalhoNFe::kLinhas; ++i) {
        // Arrays count from 0, names and grid rows from 1: i = 0 gives EdtLn1Txt, SpnLn1Top,
        // CmbLn1Ali and BtnLn1Fonte in grid row 1, below the headings of row 0.
        const int n = i + 1;
        linhas->addWidget(new QLabel(QStringLiteral("Linha %1:").arg(n), this), n, 0);
        EdtTexto[i] = nomeia(new QLineEdit(this), QStringLiteral("EdtLn%1Txt").arg(n));
        EdtTexto[i]->setMaxLength(255);
        EdtTexto[i]->setMinimumWidth(240);
        SpnTopo[i] = nomeia(new QSpinBox(this), QStringLiteral("SpnLn%1Top").arg(n));
        SpnTopo[i]->setRange(-CabecalhoNFe::kAltura, CabecalhoNFe::kAltura);
        CmbAlinhamento[i] = nomeia(new QComboBox(this), QStringLiteral("CmbLn%1Ali").arg(n));
        for (const auto& a : kAlinhamentosCabNFe)
            CmbAlinhamento[i]->addItem(QString::fromLatin1(a.texto), QString::fromLatin1(a.valor));
        BtnFonte[i] = botao(QStringLiteral("BtnLn%1Fonte").arg(n), QStringLiteral("..."), this);
        linhas->addWidget(EdtTexto[i], n, 1);
        linhas->addWidget(SpnTopo[i], n, 2);
        linhas->addWidget(CmbAlinhamento[i], n, 3);
        linhas->addWidget(BtnFonte[i], n, 4);
    }
    EdtTexto[0]->setToolTip(s("SUGESTÃO: Preencher com o nome da Empresa"));
    linhas->setColumnStretch(1, 1);

    EdtLrgBrd = nomeia(new QSpinBox(this), QStringLiteral("EdtLrgBrd"));
    // A negative width is taken and stored as 0.
    EdtLrgBrd->setRange(-CabecalhoNFe::kAltura / 2, CabecalhoNFe::kAltura / 2);
    auto* borda = new QHBoxLayout;
    borda->addWidget(new QLabel(QStringLiteral("Borda:"), this));
    borda->addWidget(EdtLrgBrd);
    borda->addWidget(new QLabel(QStringLiteral("<espessura em pixels>"), this));
    borda->addStretch();

    auto* grpLogo = nomeia(new QGroupBox(QStringLiteral("LOGO"), this), QStringLiteral("GrpLogo"));
    BtnSelLogo = botao(QStringLiteral("BtnSelLogo"), QStringLiteral("Selecionar"), grpLogo);
    BtnRemLogo = botao(QStringLiteral("BtnRemLogo"), QStringLiteral("Remover"), grpLogo);
    ChkLogoCnt = caixa(QStringLiteral("ChkLogoCnt"), QStringLiteral("Centralizado"), grpLogo);
    ChkLogoStr = caixa(QStringLiteral("ChkLogoStr"), QStringLiteral("Esticar"), grpLogo);
    ChkLogoPro = caixa(QStringLiteral("ChkLogoPro"), QStringLiteral("Proporcional"), grpLogo);
    auto* gl = new QGridLayout(grpLogo);
    gl->addWidget(BtnSelLogo, 0, 0);
    gl->addWidget(BtnRemLogo, 0, 1);
    gl->addWidget(new QLabel(QStringLiteral("75 x 75 pixels"), grpLogo), 0, 2);
    gl->addWidget(ChkLogoCnt, 1, 0);
    gl->addWidget(ChkLogoStr, 1, 1);
    gl->addWidget(ChkLogoPro, 1, 2);

    auto* grpImagem = nomeia(new QGroupBox(QStringLiteral("IMAGEM"), this), QStringLiteral("GrpImagem"));
    ChkUsaImg = caixa(QStringLiteral("ChkUsaImg"), s("Usar uma imagem como cabeçalho completo."), grpImagem);
    BtnSelImg = botao(QStringLiteral("BtnSelImg"), QStringLiteral("Selecionar imagem"), grpImagem);
    BtnRemImg = botao(QStringLiteral("BtnRemImg"), QStringLiteral("Remover"), grpImagem);
    ChkImgCnt = caixa(QStringLiteral("ChkImgCnt"), QStringLiteral("Centralizado"), grpImagem);
    ChkImgStr = caixa(QStringLiteral("ChkImgStr"), QStringLiteral("Esticar"), grpImagem);
    ChkImgPro = caixa(QStringLiteral("ChkImgPro"), QStringLiteral("Proporcional"), grpImagem);
    auto* gi = new QGridLayout(grpImagem);
    gi->addWidget(ChkUsaImg, 0, 0, 1, 3);
    gi->addWidget(BtnSelImg, 1, 0);
    gi->addWidget(BtnRemImg, 1, 1);
    gi->addWidget(new QLabel(QStringLiteral("315 x 110 pixels"), grpImagem), 1, 2);
    gi->addWidget(ChkImgCnt, 2, 0);
    gi->addWidget(ChkImgStr, 2, 1);
    gi->addWidget(ChkImgPro, 2, 2);

    auto* direita = new QVBoxLayout;
    direita->addWidget(grpLogo);
    direita->addWidget(grpImagem);
    direita->addLayout(borda);
    direita->addStretch();
    auto* topo = new QHBoxLayout;
    topo->addLayout(linhas, 1);
    topo->addLayout(direita);

    // The preview is drawn at the header's size in pixels: what it shows is what is written.
    auto* grpPrevia = nomeia(new QGroupBox(s("Cabeçalho em montagem"), this), QStringLiteral("GrpPrevia"));
    ImgPrevia = nomeia(new QLabel(grpPrevia), QStringLiteral("ImgPrevia"));
    ImgPrevia->setFixedSize(CabecalhoNFe::kLargura, CabecalhoNFe::kAltura);
    (new QVBoxLayout(grpPrevia))->addWidget(ImgPrevia);
    auto* grpAtual = nomeia(new QGroupBox(s("Cabeçalho em uso"), this), QStringLiteral("GrpAtual"));
    ImgAtual = nomeia(new QLabel(grpAtual), QStringLiteral("ImgAtual"));
    ImgAtual->setFixedSize(CabecalhoNFe::kLargura, CabecalhoNFe::kAltura);
    ImgAtual->setFrameShape(QFrame::Box);
    BtnAtualizar = botao(QStringLiteral("BtnAtualizar"), s("Atualizar cabeçalho"), grpAtual);
    auto* la = new QVBoxLayout(grpAtual);
    la->addWidget(ImgAtual);
    la->addWidget(BtnAtualizar, 0, Qt::AlignRight);

    BtnSalvar = botao(QStringLiteral("BtnSalvar"), QStringLiteral("Salvar"), this);
    BtnCancelar = botao(QStringLiteral("BtnCancelar"), QStringLiteral("Cancelar"), this);
    auto* botoes = new QVBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnCancelar);
    auto* base = new QHBoxLayout;
    base->addWidget(grpPrevia);
    base->addWidget(grpAtual);
    base->addStretch();
    base->addLayout(botoes);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addLayout(base);

    // Editing: leaving a text or top box, or Enter in it, saves a changed row; the alignment and
    // the font show at once and are saved with the next save.
    for (int i = 0; i < CabecalhoNFe::kLinhas; ++i) {
        // textEdited comes only from typing, not from setText, so this handler needs no
        // m_mostrando test; the same holds for activated on the alignment list.
        connect(EdtTexto[i], &QLineEdit::textEdited, this, [this, i](const QString& t) {
            Dados.Cabecalho.linhas[i].texto = t;
            atualizaPrevia();
        });
        // valueChanged also comes from setValue. Without the test, filling the window would write
        // the boxes back into the row and redraw the preview for each changed one.
        connect(SpnTopo[i], &QSpinBox::valueChanged, this, [this, i](int v) {
            if (m_mostrando)
                return;
            Dados.Cabecalho.linhas[i].topo = v;
            atualizaPrevia();
        });
        connect(CmbAlinhamento[i], &QComboBox::activated, this, [this, i](int indice) {
            Dados.Cabecalho.linhas[i].alinhamento = CmbAlinhamento[i]->itemData(indice).toString();
            atualizaPrevia();
        });
        connect(BtnFonte[i], &QPushButton::clicked, this, [this, i] { BtnFonteClick(i); });
        // The filter sees Enter before the box and the dialog do. A spin box receives the focus
        // and keys of its inner editor, so watching the spin box itself is enough.
        EdtTexto[i]->installEventFilter(this);
        SpnTopo[i]->installEventFilter(this);
    }
    connect(EdtLrgBrd, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_mostrando)
            return;
        Dados.Cabecalho.larguraBorda = v;
        atualizaPrevia();
    });
    EdtLrgBrd->installEventFilter(this);

    // Flag boxes save the row as soon as they are clicked.
    const struct {
        QCheckBox* caixa;
        QString TCabecalhoNFe::*flag;
    } marcas[] = {{ChkUsaImg, &TCabecalhoNFe::usaImagem},  {ChkImgCnt, &TCabecalhoNFe::imgCnt},
                  {ChkImgStr, &TCabecalhoNFe::imgStr},     {ChkImgPro, &TCabecalhoNFe::imgPro},
                  {ChkLogoCnt, &TCabecalhoNFe::logoCnt},   {ChkLogoStr, &TCabecalhoNFe::logoStr},
                  {ChkLogoPro, &TCabecalhoNFe::logoPro}};
    for (const auto& m : marcas) {
        // clicked is not emitted by setChecked, so the mostraDados at the end does not start
        // another save. It runs whatever Salva returned, and the boxes show what the row then
        // holds.
        connect(m.caixa, &QCheckBox::clicked, this, [this, flag = m.flag](bool marcado) {
            // Anything still being typed goes into the row first, so that it is saved with the
            // flag and mostraDados does not put an older value over it.
            leCampos();
            Dados.Cabecalho.*flag = Texto::BooleanToString(marcado);
            Dados.Salva();
            mostraDados();
        });
    }
    connect(BtnSelLogo, &QPushButton::clicked, this, &TFrmMontCabNFE::BtnSelLogoClick);
    connect(BtnRemLogo, &QPushButton::clicked, this, &TFrmMontCabNFE::BtnRemLogoClick);
    connect(BtnSelImg, &QPushButton::clicked, this, &TFrmMontCabNFE::BtnSelImgClick);
    connect(BtnRemImg, &QPushButton::clicked, this, &TFrmMontCabNFE::BtnRemImgClick);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmMontCabNFE::BtnAtualizarClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmMontCabNFE::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmMontCabNFE::BtnCancelarClick);
    m_p.LigaPrevineFormHide(this);

    CarregaCab();
    CarregaImgAtu();
}

// The error is caught here because the constructor calls this method: the user gets the notice and
// the window still opens, with whatever row Dados then holds.
void TFrmMontCabNFE::CarregaCab()
{
    try {
        Dados.CarregaCab();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    mostraDados();
}

void TFrmMontCabNFE::mostraDados()
{
    m_mostrando = true;
    const TCabecalhoNFe& c = Dados.Cabecalho;
    for (int i = 0; i < CabecalhoNFe::kLinhas; ++i) {
        const TLinhaCabNFe& l = c.linhas[i];
        // setText moves the cursor to the end and clears the undo history even for an equal text;
        // the test spares the box in which Enter has just saved the row.
        if (EdtTexto[i]->text() != l.texto)
            EdtTexto[i]->setText(l.texto);
        SpnTopo[i]->setValue(l.topo);
        // Only the three names change the list; another leaves it as it was.
        const int a = CmbAlinhamento[i]->findData(l.alinhamento);
        if (a >= 0)
            CmbAlinhamento[i]->setCurrentIndex(a);
    }
    EdtLrgBrd->setValue(c.larguraBorda);
    ChkUsaImg->setChecked(Texto::StringToBoolean(c.usaImagem));
    ChkImgCnt->setChecked(Texto::StringToBoolean(c.imgCnt));
    ChkImgStr->setChecked(Texto::StringToBoolean(c.imgStr));
    ChkImgPro->setChecked(Texto::StringToBoolean(c.imgPro));
    ChkLogoCnt->setChecked(Texto::StringToBoolean(c.logoCnt));
    ChkLogoStr->setChecked(Texto::StringToBoolean(c.logoStr));
    ChkLogoPro->setChecked(Texto::StringToBoolean(c.logoPro));
    m_mostrando = false;
    CarregaImagem1();
    CarregaImgTotal();
    atualizaPrevia();
}

// The preview draws the logo and the whole picture from the design itself; both come here so
// that a picture that will not load is no different from none.
void TFrmMontCabNFE::CarregaImagem1() { atualizaPrevia(); }
void TFrmMontCabNFE::CarregaImgTotal() { atualizaPrevia(); }

// Draws from the row, not from the controls, so a caller must have put its change into
// Dados.Cabecalho before. The two buttons are judged here as well, which keeps them right after
// each handler that ends in a redraw.
void TFrmMontCabNFE::atualizaPrevia()
{
    ImgPrevia->setPixmap(QPixmap::fromImage(TMontCabNFe::Desenha(Dados.Cabecalho)));
    BtnSalvar->setEnabled(Dados.Modificado());
    BtnCancelar->setEnabled(Dados.Modificado());
}

// Reads the file again at each call, so it has to run after whatever may have written it. A
// missing file gives a null pixmap and leaves the frame empty.
void TFrmMontCabNFE::CarregaImgAtu()
{
    const QString bmp = CabecalhoNFe::CaminhoBmp();
    ImgAtual->setPixmap(QFileInfo(bmp).isFile() ? QPixmap(bmp) : QPixmap());
}

// Takes in just texts, tops and border; alignment, font, colour and flags were put into the row by
// their own handlers.
void TFrmMontCabNFE::leCampos()
{
    // A spin box's typed text counts once it is read, as on leaving it.
    for (int i = 0; i < CabecalhoNFe::kLinhas; ++i) {
        // A text that is not yet a number, such as a lone "-", goes back to the last valid value
        // here.
        SpnTopo[i]->interpretText();
        Dados.Cabecalho.linhas[i].texto = EdtTexto[i]->text();
        Dados.Cabecalho.linhas[i].topo = SpnTopo[i]->value();
    }
    EdtLrgBrd->interpretText();
    Dados.Cabecalho.larguraBorda = EdtLrgBrd->value();
}

// Saves a changed row when a watched box is left or gets Enter. FocusOut also comes when another
// window becomes active, so switching windows saves too. With nothing changed, or a save that
// returns false, only the preview and buttons are refreshed and the typed text stays.
bool TFrmMontCabNFE::eventFilter(QObject* alvo, QEvent* e)
{
    const bool enter = e->type() == QEvent::KeyPress
                       && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter);
    if (enter || e->type() == QEvent::FocusOut) {
        leCampos();
        if (Dados.Modificado() && Dados.Salva())
            mostraDados();
        else
            atualizaPrevia();
        // Enter ends here, so neither the box nor the dialog acts on it. FocusOut must go on to
        // the box, which needs it to finish its own editing.
        if (enter)
            return true;
    }
    return QDialog::eventFilter(alvo, e);
}

// linha is the array index, 0 to kLinhas - 1, and is not checked. Modificado() is asked before the
// row is touched, since afterwards the new font itself could make it true.
void TFrmMontCabNFE::MudaFonteLinha(int linha, const QFont& fonte, const QColor& cor)
{
    // A row already changed is saved with the font at once; otherwise the font waits for the
    // next save.
    const bool jaModificado = Dados.Modificado();
    TLinhaCabNFe& l = Dados.Cabecalho.linhas[linha];
    l.fonte = ImagemCabecalho::FonteParaTexto(fonte);
    l.cor = Texto::TColorToHex(cor);
    if (jaModificado && Dados.Salva())
        mostraDados();
    else
        atualizaPrevia();
}

// Font first, then colour. Cancelling the first dialog leaves the row alone and skips the second;
// cancelling the second still applies the new font, with the colour the line had.
void TFrmMontCabNFE::BtnFonteClick(int linha)
{
    const TLinhaCabNFe& l = Dados.Cabecalho.linhas[linha];
    QFont atual(QStringLiteral("MS Sans Serif"), 8);
    ImagemCabecalho::TextoParaFonte(l.fonte, atual);
    bool ok = false;
    const QFont fonte = QFontDialog::getFont(&ok, atual, this);
    if (!ok)
        return;
    // A stored text that gives no valid colour starts as black, and black then goes into the row
    // even if the colour dialog is cancelled.
    const QColor corAtual = Texto::HexToTColor(l.cor).isValid() ? Texto::HexToTColor(l.cor) : QColor(Qt::black);
    const QColor cor = QColorDialog::getColor(corAtual, this);
    MudaFonteLinha(linha, fonte, cor.isValid() ? cor : corAtual);
}

QString TFrmMontCabNFE::arquivoImagem()
{
    // Qt matches the patterns in brackets; the part before is caption. The filter goes by
    // extension only, so leImagem finds out whether the file loads.
    QFileDialog d(this, QString(), QString(),
                  QStringLiteral("*.bmp , *.jpg , *.jpeg , *.png , *.gif , *.ico , *.emf , *.wmf "
                                 "(*.bmp *.jpg *.jpeg *.png *.gif *.ico *.emf *.wmf)"));
    d.setObjectName(QStringLiteral("DlgImagem"));
    d.setFileMode(QFileDialog::ExistingFile);
    d.setOption(QFileDialog::DontUseNativeDialog);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().constFirst();
}

// imagem is overwritten even when reading fails, then with a null image, so callers go by the
// result.
bool TFrmMontCabNFE::leImagem(const QString& arquivo, QImage& imagem)
{
    QImageReader leitor(arquivo);
    imagem = leitor.read();
    if (imagem.isNull()) {
        m_p.Mensagens().Erro(s("Não foi possível abrir a imagem ") + arquivo + QStringLiteral(": ") + leitor.errorString());
        return false;
    }
    return true;
}

void TFrmMontCabNFE::SelecionaLogo(const QString& arquivo)
{
    QImage imagem;
    if (leImagem(arquivo, imagem))
        Dados.DefineLogo(imagem);
    CarregaImagem1();
}

void TFrmMontCabNFE::SelecionaImagem(const QString& arquivo)
{
    QImage imagem;
    if (leImagem(arquivo, imagem))
        Dados.DefineImagem(imagem);
    CarregaImgTotal();
}

void TFrmMontCabNFE::BtnSelLogoClick()
{
    const QString arquivo = arquivoImagem();
    if (!arquivo.isEmpty())
        SelecionaLogo(arquivo);
}

void TFrmMontCabNFE::BtnRemLogoClick()
{
    Dados.RemoveLogo();
    CarregaImagem1();
}

void TFrmMontCabNFE::BtnSelImgClick()
{
    const QString arquivo = arquivoImagem();
    if (!arquivo.isEmpty())
        SelecionaImagem(arquivo);
}

void TFrmMontCabNFE::BtnRemImgClick()
{
    Dados.RemoveImagem();
    CarregaImgTotal();
}

void TFrmMontCabNFE::BtnAtualizarClick()
{
    leCampos();
    Dados.AtualizaCabecalho();
    CarregaImgAtu();
}

// The order matters: boxes into the row, the row stored, the header file read again, and the
// controls filled last, which also judges Salvar and Cancelar anew.
void TFrmMontCabNFE::BtnSalvarClick()
{
    leCampos();
    Dados.SalvaTudo();
    CarregaImgAtu();
    mostraDados();
}

// No leCampos here: what was typed is to be dropped, and mostraDados overwrites the boxes with the
// row after Cancela.
void TFrmMontCabNFE::BtnCancelarClick()
{
    Dados.Cancela();
    mostraDados();
}

// Esc and the window's close button get here through reject. Esc does not take the focus from the
// box being edited, so leCampos reads it first. When Fecha returns false, QDialog::done is not
// reached and the window stays open.
void TFrmMontCabNFE::done(int r)
{
    leCampos();
    if (!Dados.Fecha())
        return;
    QDialog::done(r);
}
