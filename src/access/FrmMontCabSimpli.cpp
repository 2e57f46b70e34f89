#include "access/FrmMontCabSimpli.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"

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
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The alignment list: what it shows and what the row keeps.
const struct {
    const char* texto;
    const char* valor;
} kAlinhamentos[] = {{"Centralizado", "taCenter"}, {"Esquerda", "taLeftJustify"}, {"Direita", "taRightJustify"}};

QString simNao(bool b) { return Texto::BooleanToString(b); }

} // namespace

TFrmMontCabSimpli::TFrmMontCabSimpli(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Dados(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmMontCabSimpli"));
    setWindowTitle(s("MONTAGEM DE CABEÇALHO"));

    const auto nomeia = [](QWidget* w, const QString& nome) {
        w->setObjectName(nome);
        return w;
    };
    const auto botao = [&](const QString& nome, const QString& texto, QWidget* pai) {
        auto* b = new QPushButton(texto, pai);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    const auto caixa = [&](const QString& nome, const QString& texto, QWidget* pai) {
        auto* c = new QCheckBox(texto, pai);
        c->setObjectName(nome);
        return c;
    };

    PgcCabecalho = new QTabWidget(this);
    PgcCabecalho->setObjectName(QStringLiteral("PgcCabecalho"));
    auto* pagina = new QWidget(PgcCabecalho);
    PgcCabecalho->addTab(pagina, s("CABEÇALHO"));

    auto* linhas = new QGridLayout;
    linhas->addWidget(new QLabel(QStringLiteral("Topo"), pagina), 0, 2);
    linhas->addWidget(new QLabel(QStringLiteral("Alinhamento"), pagina), 0, 3);
    linhas->addWidget(new QLabel(QStringLiteral("Fonte"), pagina), 0, 4);
    for (int i = 0; i < 4; ++i) {
        const int n = i + 1;
        linhas->addWidget(new QLabel(QStringLiteral("Linha %1:").arg(n), pagina), n, 0);
        EdtTexto[i] = new QLineEdit(pagina);
        nomeia(EdtTexto[i], QStringLiteral("EdtLn%1Txt").arg(n));
        EdtTexto[i]->setMaxLength(255);
        SpnTopo[i] = new QSpinBox(pagina);
        nomeia(SpnTopo[i], QStringLiteral("SpnLn%1Top").arg(n));
        SpnTopo[i]->setRange(0, Cabecalho::kAltura);
        CmbAlinhamento[i] = new QComboBox(pagina);
        nomeia(CmbAlinhamento[i], QStringLiteral("CmbLn%1Ali").arg(n));
        for (const auto& a : kAlinhamentos)
            CmbAlinhamento[i]->addItem(s(a.texto), QString::fromLatin1(a.valor));
        BtnFonte[i] = botao(QStringLiteral("BtnLn%1Fonte").arg(n), QStringLiteral("..."), pagina);
        BtnFonte[i]->setToolTip(QStringLiteral("(tamanho, cor, estilo etc)"));
        linhas->addWidget(EdtTexto[i], n, 1);
        linhas->addWidget(SpnTopo[i], n, 2);
        linhas->addWidget(CmbAlinhamento[i], n, 3);
        linhas->addWidget(BtnFonte[i], n, 4);
    }
    EdtTexto[0]->setToolTip(s("SUGESTÃO: Preencher com o nome da Empresa"));
    linhas->setColumnStretch(1, 1);

    ChkBorda = caixa(QStringLiteral("ChkBorda"), QStringLiteral("Borda:"), pagina);
    EdtLrgBrd = new QSpinBox(pagina);
    nomeia(EdtLrgBrd, QStringLiteral("EdtLrgBrd"));
    EdtLrgBrd->setRange(0, Cabecalho::kAltura / 2);
    auto* borda = new QHBoxLayout;
    borda->addWidget(ChkBorda);
    borda->addWidget(new QLabel(QStringLiteral("espessura"), pagina));
    borda->addWidget(EdtLrgBrd);
    borda->addStretch();

    const auto grupo = [&](const QString& nome, const QString& titulo, const QString& texto, QCheckBox* usa, QPushButton*& sel,
                           QPushButton*& rem, const QString& remTexto, QCheckBox*& cnt, QCheckBox*& str, QCheckBox*& pro,
                           const QString& prefixo) {
        auto* g = new QGroupBox(titulo, pagina);
        g->setObjectName(nome);
        auto* v = new QVBoxLayout(g);
        auto* l = new QLabel(texto, g);
        l->setWordWrap(true);
        v->addWidget(l);
        if (usa) {
            usa->setParent(g);
            v->addWidget(usa);
        }
        auto* h = new QHBoxLayout;
        sel = botao(QStringLiteral("BtnSel") + prefixo, QStringLiteral("Selecionar"), g);
        rem = botao(QStringLiteral("BtnRem") + prefixo, remTexto, g);
        cnt = caixa(QStringLiteral("Chk") + prefixo + QStringLiteral("Cnt"), QStringLiteral("Centralizado"), g);
        str = caixa(QStringLiteral("Chk") + prefixo + QStringLiteral("Str"), QStringLiteral("Esticar"), g);
        pro = caixa(QStringLiteral("Chk") + prefixo + QStringLiteral("Pro"), QStringLiteral("Proporcional"), g);
        for (QWidget* w : std::initializer_list<QWidget*>{sel, rem, cnt, str, pro})
            h->addWidget(w);
        v->addLayout(h);
        return g;
    };
    ChkUsaImg = caixa(QStringLiteral("ChkUsaImg"), QStringLiteral("Usar imagem. Tamanho: (715 x 160 pixels)."), pagina);
    GrpImagem = grupo(QStringLiteral("GrpImagem"), s("IMAGEM DO CABEÇALHO"),
                      s("Insere uma imagem que preencherá todo a espaço destinado ao cabeçalho."), ChkUsaImg, BtnSelImg,
                      BtnRemImg, QStringLiteral("Remover "), ChkImgCnt, ChkImgStr, ChkImgPro, QStringLiteral("Img"));
    GrpLogo = grupo(QStringLiteral("GrpLogo"), QStringLiteral("LOGOTIPO"),
                    QStringLiteral("Insere um logotipo juntamente com os textos definidos acima."), nullptr, BtnSelLogo,
                    BtnRemLogo, QStringLiteral("Remover"), ChkLogoCnt, ChkLogoStr, ChkLogoPro, QStringLiteral("Logo"));
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(GrpImagem);
    grupos->addWidget(GrpLogo);

    auto* lp = new QVBoxLayout(pagina);
    lp->addLayout(linhas);
    lp->addLayout(borda);
    lp->addLayout(grupos);

    // The preview is drawn at the header's size in pixels: what it shows is what is written.
    auto* grpNovo = new QGroupBox(s("Novo Cabeçalho"), this);
    grpNovo->setObjectName(QStringLiteral("GrpNovo"));
    ImgNovo = new QLabel(grpNovo);
    nomeia(ImgNovo, QStringLiteral("ImgNovo"));
    ImgNovo->setFixedSize(Cabecalho::kLargura, Cabecalho::kAltura);
    (new QVBoxLayout(grpNovo))->addWidget(ImgNovo);
    auto* grpAtual = new QGroupBox(s("Cabeçalho Atual"), this);
    grpAtual->setObjectName(QStringLiteral("GrpAtual"));
    ImgAtual = new QLabel(grpAtual);
    nomeia(ImgAtual, QStringLiteral("ImgAtual"));
    // Shown at half its size, so that the window fits a 1024 x 768 screen.
    ImgAtual->setFixedSize(Cabecalho::kLargura / 2, (Cabecalho::kAltura + 1) / 2);
    ImgAtual->setScaledContents(true);
    ImgAtual->setFrameShape(QFrame::Box);
    (new QVBoxLayout(grpAtual))->addWidget(ImgAtual);

    BtnUtilizar = botao(QStringLiteral("BtnUtilizar"), QStringLiteral("Utilizar novo cabeçalho"), this);
    BtnSalvar = botao(QStringLiteral("BtnSalvar"), s("Salvar alterações"), this);
    BtnCancelar = botao(QStringLiteral("BtnCancelar"), s("Cancelar alterações"), this);
    auto* botoes = new QVBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnUtilizar);
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnCancelar);
    auto* base = new QHBoxLayout;
    base->addWidget(grpAtual);
    base->addStretch();
    base->addLayout(botoes);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(PgcCabecalho);
    lay->addWidget(grpNovo);
    lay->addLayout(base);

    // Editing: the preview follows every change; leaving a box saves a changed row; Enter in one
    // of them also switches the border on.
    for (int i = 0; i < 4; ++i) {
        connect(EdtTexto[i], &QLineEdit::textEdited, this, [this, i](const QString& t) {
            Dados.Composicao.linhas[i].texto = t;
            atualizaPrevia();
        });
        connect(SpnTopo[i], &QSpinBox::valueChanged, this, [this, i](int v) {
            if (m_mostrando)
                return;
            Dados.Composicao.linhas[i].topo = v;
            atualizaPrevia();
        });
        connect(CmbAlinhamento[i], &QComboBox::activated, this, [this, i](int indice) {
            Dados.Composicao.linhas[i].alinhamento = CmbAlinhamento[i]->itemData(indice).toString();
            atualizaPrevia();
        });
        connect(BtnFonte[i], &QPushButton::clicked, this, [this, i] { BtnFonteClick(i); });
        for (QWidget* w : std::initializer_list<QWidget*>{EdtTexto[i], SpnTopo[i], CmbAlinhamento[i]})
            w->installEventFilter(this);
    }
    connect(EdtLrgBrd, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_mostrando)
            return;
        Dados.Composicao.larguraBorda = v;
        atualizaPrevia();
    });
    EdtLrgBrd->installEventFilter(this);

    // Tick boxes save the row at once.
    const struct {
        QCheckBox* caixa;
        QString TComposicaoCab::*flag;
    } marcas[] = {{ChkBorda, &TComposicaoCab::borda},      {ChkUsaImg, &TComposicaoCab::usaImagem},
                  {ChkImgCnt, &TComposicaoCab::imgCnt},    {ChkImgStr, &TComposicaoCab::imgStr},
                  {ChkImgPro, &TComposicaoCab::imgPro},    {ChkLogoCnt, &TComposicaoCab::logoCnt},
                  {ChkLogoStr, &TComposicaoCab::logoStr},  {ChkLogoPro, &TComposicaoCab::logoPro}};
    for (const auto& m : marcas) {
        connect(m.caixa, &QCheckBox::clicked, this, [this, flag = m.flag](bool marcado) {
            Dados.Composicao.*flag = simNao(marcado);
            Dados.SaiDoCampo();
            mostraDados();
        });
    }
    connect(BtnSelLogo, &QPushButton::clicked, this, &TFrmMontCabSimpli::BtnSelLogoClick);
    connect(BtnRemLogo, &QPushButton::clicked, this, &TFrmMontCabSimpli::BtnRemLogoClick);
    connect(BtnSelImg, &QPushButton::clicked, this, &TFrmMontCabSimpli::BtnSelImgClick);
    connect(BtnRemImg, &QPushButton::clicked, this, &TFrmMontCabSimpli::BtnRemImgClick);
    connect(BtnUtilizar, &QPushButton::clicked, this, &TFrmMontCabSimpli::BtnUtilizarClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmMontCabSimpli::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmMontCabSimpli::BtnCancelarClick);
    m_p.LigaPrevineFormHide(this);

    try {
        Dados.Abre();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    mostraDados();
    mostraAtual();
}

void TFrmMontCabSimpli::mostraDados()
{
    m_mostrando = true;
    const TComposicaoCab& c = Dados.Composicao;
    for (int i = 0; i < 4; ++i) {
        const TLinhaCab& l = c.linhas[i];
        if (EdtTexto[i]->text() != l.texto)
            EdtTexto[i]->setText(l.texto);
        SpnTopo[i]->setValue(l.topo);
        // An alignment the list does not know leaves the list as it was.
        const int a = CmbAlinhamento[i]->findData(l.alinhamento);
        if (a >= 0)
            CmbAlinhamento[i]->setCurrentIndex(a);
    }
    EdtLrgBrd->setValue(c.larguraBorda);
    ChkBorda->setChecked(Texto::StringToBoolean(c.borda));
    ChkUsaImg->setChecked(Texto::StringToBoolean(c.usaImagem));
    ChkImgCnt->setChecked(Texto::StringToBoolean(c.imgCnt));
    ChkImgStr->setChecked(Texto::StringToBoolean(c.imgStr));
    ChkImgPro->setChecked(Texto::StringToBoolean(c.imgPro));
    ChkLogoCnt->setChecked(Texto::StringToBoolean(c.logoCnt));
    ChkLogoStr->setChecked(Texto::StringToBoolean(c.logoStr));
    ChkLogoPro->setChecked(Texto::StringToBoolean(c.logoPro));
    m_mostrando = false;
    atualizaPrevia();
}

void TFrmMontCabSimpli::atualizaPrevia()
{
    ImgNovo->setPixmap(QPixmap::fromImage(TMontCabSimpli::Desenha(Dados.Composicao)));
    BtnSalvar->setEnabled(Dados.Modificado());
    BtnCancelar->setEnabled(Dados.Modificado());
}

void TFrmMontCabSimpli::mostraAtual()
{
    const QString bmp = Cabecalho::CaminhoBmp();
    ImgAtual->setPixmap(QFileInfo(bmp).isFile() ? QPixmap(bmp) : QPixmap());
}

bool TFrmMontCabSimpli::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Dados.EnterNoCampo();
            mostraDados();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut) {
        Dados.SaiDoCampo();
        atualizaPrevia();
    }
    return QDialog::eventFilter(alvo, e);
}

void TFrmMontCabSimpli::MudaFonteLinha(int linha, const QFont& fonte, const QColor& cor)
{
    // A row already changed is saved with the font at once; otherwise the font waits for the
    // next save.
    const bool jaModificado = Dados.Modificado();
    TLinhaCab& l = Dados.Composicao.linhas[linha];
    l.fonte = Cabecalho::FonteParaTexto(fonte);
    l.cor = Texto::TColorToHex(cor);
    if (jaModificado)
        Dados.Salva();
    atualizaPrevia();
}

void TFrmMontCabSimpli::BtnFonteClick(int linha)
{
    const TLinhaCab& l = Dados.Composicao.linhas[linha];
    QFont atual(QStringLiteral("Tahoma"), 8);
    Cabecalho::TextoParaFonte(l.fonte, atual);
    bool ok = false;
    const QFont fonte = QFontDialog::getFont(&ok, atual, this);
    if (!ok)
        return;
    const QColor corAtual = Texto::HexToTColor(l.cor).isValid() ? Texto::HexToTColor(l.cor) : QColor(Qt::black);
    const QColor cor = QColorDialog::getColor(corAtual, this);
    MudaFonteLinha(linha, fonte, cor.isValid() ? cor : corAtual);
}

QString TFrmMontCabSimpli::arquivoImagem(QWidget* pai)
{
    return QFileDialog::getOpenFileName(pai, QString(), QString(),
                                        QStringLiteral("*.bmp , *.jpg , *.jpeg , *.png , *.gif , *.ico , *.emf , *.wmf "
                                                       "(*.bmp *.jpg *.jpeg *.png *.gif *.ico *.emf *.wmf)"));
}

bool TFrmMontCabSimpli::leImagem(const QString& arquivo, QImage& imagem)
{
    QImageReader leitor(arquivo);
    imagem = leitor.read();
    if (imagem.isNull()) {
        m_p.Mensagens().Erro(s("Não foi possível abrir a imagem ") + arquivo + QStringLiteral(": ") + leitor.errorString());
        return false;
    }
    return true;
}

void TFrmMontCabSimpli::CarregaLogo(const QString& arquivo)
{
    QImage imagem;
    if (leImagem(arquivo, imagem))
        Dados.DefineLogo(imagem);
    atualizaPrevia();
}

void TFrmMontCabSimpli::CarregaImagem(const QString& arquivo)
{
    QImage imagem;
    if (leImagem(arquivo, imagem))
        Dados.DefineImagem(imagem);
    mostraDados();
}

void TFrmMontCabSimpli::BtnSelLogoClick()
{
    const QString arquivo = arquivoImagem(this);
    if (!arquivo.isEmpty())
        CarregaLogo(arquivo);
}

void TFrmMontCabSimpli::BtnRemLogoClick()
{
    Dados.RemoveLogo();
    atualizaPrevia();
}

void TFrmMontCabSimpli::BtnSelImgClick()
{
    Dados.LigaImagem();
    mostraDados();
    const QString arquivo = arquivoImagem(this);
    if (!arquivo.isEmpty())
        CarregaImagem(arquivo);
}

void TFrmMontCabSimpli::BtnRemImgClick()
{
    Dados.RemoveImagem();
    mostraDados();
}

void TFrmMontCabSimpli::BtnUtilizarClick()
{
    Dados.UtilizaNovoCabecalho();
    mostraAtual();
}

void TFrmMontCabSimpli::BtnSalvarClick()
{
    Dados.SalvaAlteracoes();
    mostraAtual();
    mostraDados();
}

void TFrmMontCabSimpli::BtnCancelarClick()
{
    Dados.Cancela();
    mostraDados();
}

void TFrmMontCabSimpli::done(int r)
{
    if (!Dados.Fecha())
        return;
    QDialog::done(r);
}
