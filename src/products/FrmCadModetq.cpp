/*
 * Shows the label models one record at a time and edits them through the register of TCadModetq.
 * Text boxes and combos are tied to their columns by TLigacoesCadastro, while the check boxes are
 * read and written here as "S" or "N". The register's signals lead to mostra(), which fills the
 * controls and ends in estado(), where the buttons follow whether a change is pending. The
 * instructions window opens by itself whenever the dialog is shown.
 */
#include "products/FrmCadModetq.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "products/CadModetq.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/Manual.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "ui/LigacoesCadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadModetq);

TFrmCadModetq::TFrmCadModetq(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(std::make_unique<TCadModetq>(principal))
{
    setObjectName(QStringLiteral("FrmCadModetq"));
    setWindowTitle(s("MODELOS DE ETIQUETA"));
    TCadastro& cad = m_logica->Cadastro();
    // Created before the controls, since the helpers below tie each one to its column as they
    // create it.
    m_ligacoes = new TLigacoesCadastro(cad, this);
    auto* lay = new QVBoxLayout(this);

    auto* grpModelo = new QGroupBox(s("MODELO"), this);
    auto* fModelo = new QFormLayout(grpModelo);
    EdtNome = cria<QLineEdit>(grpModelo, "EdtNome");
    fModelo->addRow(s("Nome do modelo"), EdtNome);
    m_ligacoes->Liga(EdtNome, s("CM_NOM_IMP"));
    lay->addWidget(grpModelo);

    auto* meio = new QHBoxLayout;
    auto* grpLayout = new QGroupBox(s("LAYOUT"), this);
    auto* g = new QGridLayout(grpLayout);
    int linha = 0;
    // Creates one row of the grid. Both the member pointer and linha are taken by reference, so
    // the order of the calls is the order on screen: ten calls fill rows 0 to 9, and linha is then
    // 10, the row of the instructions link.
    auto medida = [&](QLineEdit*& e, const char* nome, const QString& rotulo, const char* coluna, bool bMm) {
        e = cria<QLineEdit>(grpLayout, nome);
        g->addWidget(new QLabel(rotulo, grpLayout), linha, 0);
        g->addWidget(e, linha, 1);
        if (bMm)
            g->addWidget(new QLabel(s("mm"), grpLayout), linha, 2);
        m_ligacoes->Liga(e, QString::fromLatin1(coluna));
        ++linha;
    };
    medida(EdtTopo, "EdtTopo", s("Topo"), "CM_TOP_INI", true);
    medida(EdtMargem, "EdtMargem", s("Margem"), "CM_MRG_INI", true);
    medida(EdtDstHor, "EdtDstHor", s("Distância horizontal"), "CM_DST_HOR", true);
    medida(EdtDstVrt, "EdtDstVrt", s("Distância Vertical"), "CM_DST_VRT", true);
    medida(EdtAltura, "EdtAltura", s("Altura etiqueta"), "CM_ALT_ETQ", true);
    medida(EdtLargura, "EdtLargura", s("Largura etiqueta"), "CM_LRG_ETQ", true);
    medida(EdtQtdLinha, "EdtQtdLinha", s("Qtde. por linha"), "CM_QTD_CL", false);
    medida(EdtQtdColuna, "EdtQtdColuna", s("Qtde. por coluna"), "CM_QTD_LN", false);
    medida(EdtFonte, "EdtFonte", s("Tamanho da fonte"), "CM_TAM_FNT", false);
    medida(EdtAltBar, "EdtAltBar", s("Altura cód. barras"), "CM_ALT_BAR", true);
    LblInstrucoes = cria<QLabel>(grpLayout, "LblInstrucoes");
    // The "#" leads nowhere; it only makes the text a link. QLabel does not open links itself
    // unless told to, so the click arrives as linkActivated.
    LblInstrucoes->setText(s("<a href=\"#\">Instruções? &lt;clique aqui&gt;</a>"));
    connect(LblInstrucoes, &QLabel::linkActivated, this, &TFrmCadModetq::LblInstrucoesClick);
    g->addWidget(LblInstrucoes, linha, 0, 1, 3);
    meio->addWidget(grpLayout);

    auto* grpInfo = new QGroupBox(s("INFORMAÇÕES A SEREM IMPRESSAS"), this);
    auto* vi = new QVBoxLayout(grpInfo);
    auto check = [&](QCheckBox*& c, const char* nome, const QString& texto, const char* coluna) {
        c = cria<QCheckBox>(grpInfo, nome);
        c->setText(texto);
        vi->addWidget(c);
        m_checks.append({c, QString::fromLatin1(coluna)});
        // clicked comes only from the user, not from the setChecked in mostra(), so showing a
        // record writes nothing back. Capturing coluna as a bare pointer is enough because the
        // callers pass string literals, which last as long as the program.
        connect(c, &QCheckBox::clicked, this, [this, c, coluna](bool b) {
            m_logica->Cadastro().DefineValor(QString::fromLatin1(coluna), b ? s("S") : s("N"));
            estado();
            Q_UNUSED(c);
        });
    };
    check(ChkDescricao, "ChkDescricao", s("Descrição"), "CM_IMP_DES");
    check(ChkCodLoja, "ChkCodLoja", s("Cód. Loja"), "CM_IMP_COD");
    check(ChkCodFab, "ChkCodFab", s("Cód. Fabricante"), "CM_IMP_COD_FAB");
    check(ChkCodBarras, "ChkCodBarras", s("Cód. Barras"), "CM_IMP_BAR");
    check(ChkValor, "ChkValor", s("Valor"), "CM_IMP_VAL");
    check(ChkLocal, "ChkLocal", s("Localização"), "CM_IMP_LOC");
    check(ChkAplic, "ChkAplic", s("Aplicação"), "CM_IMP_APLIC");
    check(ChkFabricante, "ChkFabricante", s("Fabricante"), "CM_IMP_FAB");
    check(ChkCodInt, "ChkCodInt", s("Cód. Interno"), "CM_IMP_COD_INT");
    auto* grpBarras = new QGroupBox(s("CÓD. DE BARRAS"), grpInfo);
    auto* fb = new QFormLayout(grpBarras);
    // Each item shows its text and carries the value as item data. The binding comes after the
    // items, because filling an empty combo moves its index to 0 and that must not pass for a
    // choice.
    auto combo = [&](QComboBox*& c, const char* nome, const QString& rotulo, const QList<QPair<QString, QString>>& itens,
                     const char* coluna) {
        c = cria<QComboBox>(grpBarras, nome);
        for (const auto& [texto, valor] : itens)
            c->addItem(texto, valor);
        fb->addRow(rotulo, c);
        m_ligacoes->Liga(c, QString::fromLatin1(coluna));
    };
    combo(CmbTipo, "CmbTipo", s("Tipo"), TCadModetq::Tipos(), "CM_TIP_BAR");
    combo(CmbCampo, "CmbCampo", s("Gerar a partir do"), TCadModetq::Campos(), "CM_CAM_PO");
    combo(CmbEstilo, "CmbEstilo", s("Estilo"), TCadModetq::Estilos(), "CM_TXT_BAR");
    vi->addWidget(grpBarras);
    meio->addWidget(grpInfo);
    lay->addLayout(meio);

    auto* botoes = new QHBoxLayout;
    BtnPrimeiro = CriaBotao(this, "BtnPrimeiro", s("Primeiro"));
    BtnAnterior = CriaBotao(this, "BtnAnterior", s("Anterior"));
    BtnProximo = CriaBotao(this, "BtnProximo", s("Próximo"));
    BtnUltimo = CriaBotao(this, "BtnUltimo", s("Último"));
    BtnNovo = CriaBotao(this, "BtnNovo", s("Novo"));
    BtnSalvar = CriaBotao(this, "BtnSalvar", s("Salvar"));
    BtnCancelar = CriaBotao(this, "BtnCancelar", s("Cancelar"));
    BtnApagar = CriaBotao(this, "BtnApagar", s("Apagar"));
    BtnVideo = CriaBotao(this, "BtnVideo", s("Vídeo aula"));
    for (QPushButton* b : {BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo, BtnNovo, BtnSalvar, BtnCancelar, BtnApagar, BtnVideo}) {
        // Buttons in a dialog are auto-default unless told otherwise, and Enter in a text box
        // would then press one of them.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    lay->addLayout(botoes);
    connect(BtnPrimeiro, &QPushButton::clicked, this, [this] { m_logica->Cadastro().Primeiro(); });
    connect(BtnAnterior, &QPushButton::clicked, this, [this] { m_logica->Cadastro().Anterior(); });
    connect(BtnProximo, &QPushButton::clicked, this, [this] { m_logica->Cadastro().Proximo(); });
    connect(BtnUltimo, &QPushButton::clicked, this, [this] { m_logica->Cadastro().Ultimo(); });
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmCadModetq::BtnNovoClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmCadModetq::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmCadModetq::BtnCancelarClick);
    connect(BtnApagar, &QPushButton::clicked, this, &TFrmCadModetq::BtnApagarClick);
    connect(BtnVideo, &QPushButton::clicked, this, &TFrmCadModetq::BtnVideoClick);

    // A value typed in a bound control may make the record pending, so Salvar and Cancelar are
    // brought up to date at once.
    m_ligacoes->AposValor = [this] { estado(); };
    connect(&cad, &TCadastro::EstadoMudou, this, [this] { mostra(); });
    connect(&cad, &TCadastro::LinhasMudaram, this, [this] { mostra(); });
    // Opened after the signals are connected. The direct mostra() fills the window even if opening
    // raises no signal, as might be with an empty table.
    cad.Abre();
    mostra();
}

TFrmCadModetq::~TFrmCadModetq() = default;

void TFrmCadModetq::mostra()
{
    // A signal raised by the register while the controls are being filled would come back here;
    // the flag drops that inner call.
    if (m_mostrando)
        return;
    m_mostrando = true;
    m_ligacoes->Mostra();
    TCadastro& cad = m_logica->Cadastro();
    const bool temLinha = cad.Atual() >= 0;
    for (const auto& [c, coluna] : m_checks) {
        // Spaces and case do not matter: " s" is checked, while "N", an empty or a null value is
        // not. Without a current row the boxes are cleared and disabled, so no click can write to
        // a record that is not there.
        c->setChecked(temLinha && cad.Valor(coluna).toString().trimmed().toUpper() == QLatin1String("S"));
        c->setEnabled(temLinha);
    }
    m_mostrando = false;
    estado();
}

void TFrmCadModetq::estado()
{
    // While a change is pending the user must save or cancel it before moving to another record or
    // starting a new one. Apagar stays enabled in both states.
    const bool pendente = m_logica->Cadastro().Pendente();
    for (QPushButton* b : {BtnPrimeiro, BtnUltimo, BtnAnterior, BtnProximo, BtnNovo})
        b->setEnabled(!pendente);
    BtnSalvar->setEnabled(pendente);
    BtnCancelar->setEnabled(pendente);
    BtnApagar->setEnabled(true);
}

void TFrmCadModetq::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The instructions come first each time the register shows, once it is on screen.
    QTimer::singleShot(0, this, [this] { LblInstrucoesClick(); });
}

void TFrmCadModetq::BtnNovoClick()
{
    // The focus moves to the name only if the register did start a new record.
    if (m_logica->Cadastro().Novo())
        EdtNome->setFocus();
}

void TFrmCadModetq::BtnSalvarClick()
{
    TCadastro& cad = m_logica->Cadastro();
    if (!cad.Salva()) {
        // Only bound controls can be found by column. For the column of a check box, which is not
        // tied through m_ligacoes, the focus is expected to stay where it is.
        if (QWidget* w = m_ligacoes->Controle(cad.CampoRecusado()))
            w->setFocus();
    }
}

void TFrmCadModetq::BtnCancelarClick()
{
    m_logica->Cadastro().Cancela();
}

void TFrmCadModetq::BtnApagarClick()
{
    TentaCadastro(m_p, [this] { m_logica->Apaga(); });
}

void TFrmCadModetq::BtnVideoClick()
{
    const QUrl url = Manual::GuiaReferencia();
    // An invalid address is not even tried; it gives the same notice as a browser that could not
    // be started.
    if (!url.isValid() || !QDesktopServices::openUrl(url))
        m_p.Mensagens().Aviso(s("Não foi possível abrir o browser(navegador) para assistir a video aula."), kAviso);
}

void TFrmCadModetq::LblInstrucoesClick()
{
    // The window is asked for by its class name as text, so its header is not needed here;
    // renaming that class means changing this string.
    Janelas::AbreModal(QStringLiteral("TFrmExemploEtq"), m_p, this);
}
