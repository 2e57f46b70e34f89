/*
 * Edits the company record and chooses the header printed on documents. Each keystroke or list
 * choice goes to Dados under its column name, and the preview labels and the save button are then
 * refreshed from Dados, so the boxes are never the source of truth. salva() writes pending changes
 * and redraws the boxes. The header is either generated from the preview labels, whose fonts and
 * colours are kept in the main module's storage, or an assembled picture on disk, and the stored
 * choice is "AUTO" or "MONT". The constructor builds the widgets, connects them, and only then
 * loads the data.
 */
#include "access/FrmCadAuto.h"
#include "online/EnviodeEmail.h"
#include "ui/Controles.h"
#include "ui/Email.h"

#include "access/Cabecalho.h"
#include "access/FrmMontCabSimpli.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace {


// The storage entries of the preview labels: font and colour of each.
QList<TDMPrincipal::TItemStorage> itensStorage()
{
    // Each label gives two entries, so clEnd yields one for "Font" and one for "Color". The
    // constructor and geraAutomatico both take the list from here, so what is restored at opening
    // and what is kept before generating the header are the same entries.
    QList<TDMPrincipal::TItemStorage> r;
    for (const QString& nome : TCabecalhoAutomatico::Rotulos())
        for (const char* prop : {"Font", "Color"})
            r << TDMPrincipal::TItemStorage{nome, TCabecalhoAutomatico::kTipoRotulo, QString::fromLatin1(prop)};
    return r;
}

} // namespace

// The order matters: widgets first, then connections, then data. Filling the window afterwards
// does not count as editing, because setText and setCurrentIndex emit neither textEdited nor
// activated, the two signals that write to Dados.
TFrmCadAuto::TFrmCadAuto(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), Dados(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCadAuto"));
    setWindowTitle(QStringLiteral("CADASTRO DA EMPRESA"));

    EdtRazSoc = cria<QLineEdit>(this, "EdtRazSoc");
    EdtFanTas = cria<QLineEdit>(this, "EdtFanTas");
    EdtEspCia = cria<QLineEdit>(this, "EdtEspCia");
    EdtCep = cria<QLineEdit>(this, "EdtCep");
    EdtCep->setInputMask(QStringLiteral("99999-999;_"));
    // The filter is what puts the caret at the start of the mask when the box gets the focus.
    EdtCep->installEventFilter(this);
    EdtEnd = cria<QLineEdit>(this, "EdtEnd");
    EdtNumEnd = cria<QLineEdit>(this, "EdtNumEnd");
    EdtCmpl = cria<QLineEdit>(this, "EdtCmpl");
    EdtBai = cria<QLineEdit>(this, "EdtBai");
    EdtCid = cria<QLineEdit>(this, "EdtCid");
    EdtCodMun = cria<QLineEdit>(this, "EdtCodMun");
    // The pattern allows zero to seven digits, so the box can be left empty. It limits what can be
    // typed but does not demand a full code: 355 is accepted as well as seven digits.
    EdtCodMun->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,7}")), EdtCodMun));
    CmbUF = cria<QComboBox>(this, "CmbUF");
    CmbUF->addItems(TCadAuto::UFs());
    CmbPais = cria<QComboBox>(this, "CmbPais");
    EdtCnpj = cria<QLineEdit>(this, "EdtCnpj");
    EdtIe = cria<QLineEdit>(this, "EdtIe");
    EdtInsMun = cria<QLineEdit>(this, "EdtInsMun");
    EdtCnae = cria<QLineEdit>(this, "EdtCnae");
    EdtCnae->setMaxLength(7);
    CmbRegTri = cria<QComboBox>(this, "CmbRegTri");
    // The empty first entry stands for a column without a value; mostraDados falls back to index 0
    // when the stored code is not in the list.
    CmbRegTri->addItem(QString(), QString());
    // The numeric code is kept as text in the item data, because Dados works with text and
    // findData in mostraDados has to match it.
    for (const TCadAuto::TRegime& r : TCadAuto::Regimes())
        CmbRegTri->addItem(r.texto, QString::number(r.codigo));
    EdtTels = cria<QLineEdit>(this, "EdtTels");
    EdtTelNfe = cria<QLineEdit>(this, "EdtTelNfe");
    EdtTelNfe->setInputMask(QStringLiteral("(99)9999-9999;_"));
    EdtMail = cria<QLineEdit>(this, "EdtMail");
    EdtSite = cria<QLineEdit>(this, "EdtSite");

    BtnSalvar = cria<QPushButton>(this, "BtnSalvar");
    BtnSalvar->setText(QStringLiteral("Salvar"));
    // Sending the record to the maker waits for the program's mail sender, and e-mailing the
    // company sheet for the send-e-mail window; until they are there the buttons stay off.
    BtnEnviarZavor = cria<QPushButton>(this, "BtnEnviarZavor");
    BtnEnviarZavor->setText(QStringLiteral("Enviar para Zavor"));
    BtnEnvCadEmail = cria<QPushButton>(this, "BtnEnvCadEmail");
    BtnEnvCadEmail->setText(QStringLiteral("Enviar cad. p/ e-mail"));
    BtnEnvCadEmail->setEnabled(Janelas::Existe(QStringLiteral("TFrmEnviodeEmail")));
    BtnEmailPadrao = cria<QPushButton>(this, "BtnEmailPadrao");
    BtnEmailPadrao->setText(s("Configurar E-mail padrão"));
    BtnConfigMail = cria<QPushButton>(this, "BtnConfigMail");
    BtnConfigMail->setText(QStringLiteral("..."));
    BtnContasEmail = cria<QPushButton>(this, "BtnContasEmail");
    BtnContasEmail->setText(QStringLiteral("Contas de E-mail"));
    BtnPadroesEmail = cria<QPushButton>(this, "BtnPadroesEmail");
    BtnPadroesEmail->setText(s("Padrões de E-mail"));
    // A button is hidden when the window it opens is not registered. Two buttons open the same
    // window, so both test the same class. The names here must stay the same as those passed to
    // abreJanela by the click handlers.
    for (auto [botao, classe] : {std::pair{BtnEmailPadrao, "TFrmCadEmailPadrao"}, std::pair{BtnConfigMail, "TFrmCadEmailPadrao"},
                                 std::pair{BtnContasEmail, "TFrmCadCtasEmail"}, std::pair{BtnPadroesEmail, "TFrmCadEnvioEmail"}})
        botao->setVisible(Janelas::Existe(QString::fromLatin1(classe)));

    auto* dados = new QGridLayout;
    // Places the caption in column c and the box in column c + 1, spanning the given number of
    // columns. The grid has six columns, so linha(3, 2, ..., 3) puts the caption in column 2 and
    // stretches the box over columns 3 to 5.
    const auto linha = [&](int l, int c, const char* rotulo, QWidget* w, int colunas = 1) {
        dados->addWidget(new QLabel(s(rotulo), this), l, c);
        dados->addWidget(w, l, c + 1, 1, colunas);
    };
    linha(0, 0, "Razão Social", EdtRazSoc, 5);
    linha(1, 0, "Fantasia", EdtFanTas, 5);
    linha(2, 0, "Especialização", EdtEspCia, 5);
    linha(3, 0, "CEP", EdtCep);
    linha(3, 2, "Logradouro", EdtEnd, 3);
    linha(4, 0, "Nº", EdtNumEnd);
    linha(4, 2, "Complemento", EdtCmpl, 3);
    linha(5, 0, "Bairro", EdtBai, 5);
    linha(6, 0, "Município", EdtCid, 3);
    linha(6, 4, "Cód. IBGE", EdtCodMun);
    linha(7, 0, "UF", CmbUF);
    linha(7, 2, "País", CmbPais, 3);
    linha(8, 0, "CNPJ", EdtCnpj);
    linha(8, 2, "Inscr. Estadual", EdtIe);
    linha(8, 4, "Inscr. Municipal", EdtInsMun);
    linha(9, 0, "CNAE", EdtCnae);
    linha(9, 2, "Regime Tributário", CmbRegTri, 3);
    linha(10, 0, "Telefones", EdtTels, 3);
    linha(10, 4, "Telefone NF-e", EdtTelNfe);
    // The box covers columns 1 to 4 only, which leaves column 5 free for the "..." button on the
    // same row.
    linha(11, 0, "E-mail", EdtMail, 4);
    dados->addWidget(BtnConfigMail, 11, 5);
    linha(12, 0, "Site", EdtSite, 5);

    // The automatic header's preview: white, one row of labels under another.
    GrpCabecalho = cria<QGroupBox>(this, "GrpCabecalho");
    GrpCabecalho->setTitle(s("CABEÇALHO DAS IMPRESSÕES"));
    PnlCabecalho = cria<QFrame>(GrpCabecalho, "PnlCabecalho");
    PnlCabecalho->setFrameShape(QFrame::Box);
    // Without this the frame would not paint its own background, and the white set in the palette
    // below would not show.
    PnlCabecalho->setAutoFillBackground(true);
    QPalette branco = PnlCabecalho->palette();
    branco.setColor(QPalette::Window, Qt::white);
    PnlCabecalho->setPalette(branco);
    auto* previa = new QVBoxLayout(PnlCabecalho);
    // Links each label name to the member that will point to it. Every name returned by Linhas()
    // needs an entry: value() gives a null pointer for an unknown name, and the loop below writes
    // through that pointer. A label added to the header must therefore be added here too.
    QHash<QString, QLabel**> membros = {
        {QStringLiteral("clNomeZev"), &clNomeZev}, {QStringLiteral("clEspec"), &clEspec}, {QStringLiteral("clEnd"), &clEnd},
        {QStringLiteral("clBai"), &clBai},         {QStringLiteral("clCidade"), &clCidade}, {QStringLiteral("clCep"), &clCep},
        {QStringLiteral("clCGC"), &clCGC},         {QStringLiteral("clIE"), &clIE},         {QStringLiteral("clTel"), &clTel},
        {QStringLiteral("clEmail"), &clEmail},     {QStringLiteral("clSite"), &clSite},
    };
    // One horizontal layout per header line, with a stretch at each end so that its labels stay
    // centred whatever their text.
    for (const QStringList& nomes : TCabecalhoAutomatico::Linhas()) {
        auto* fila = new QHBoxLayout;
        fila->addStretch();
        for (const QString& nome : nomes) {
            auto* l = new QLabel(PnlCabecalho);
            // The object name is more than a tag: atualizaRotulos uses it as the key to find the
            // label's text.
            l->setObjectName(nome);
            l->setFont(TCabecalhoAutomatico::FontePadrao(nome));
            l->setToolTip(s("Clique no Texto para mudar o tipo de letra e cor."));
            l->setCursor(Qt::PointingHandCursor);
            // A QLabel has no clicked signal, so clicks on it are caught in eventFilter.
            l->installEventFilter(this);
            *membros.value(nome) = l;
            m_rotulos << l;
            fila->addWidget(l);
        }
        fila->addStretch();
        previa->addLayout(fila);
    }

    GrpUsarCab = cria<QGroupBox>(GrpCabecalho, "GrpUsarCab");
    GrpUsarCab->setTitle(s("USAR CABEÇALHO"));
    RadAutomatico = cria<QRadioButton>(GrpUsarCab, "RadAutomatico");
    RadAutomatico->setText(s("Automático"));
    RadMontado = cria<QRadioButton>(GrpUsarCab, "RadMontado");
    RadMontado->setText(QStringLiteral("Montado"));
    auto* usar = new QHBoxLayout(GrpUsarCab);
    usar->addWidget(RadAutomatico);
    usar->addWidget(RadMontado);
    ImgCabecalho = cria<QLabel>(GrpCabecalho, "ImgCabecalho");
    ImgCabecalho->setAlignment(Qt::AlignCenter);
    // Stays hidden until mostraImagemMontada has a picture to show.
    ImgCabecalho->hide();
    BtnMontarCab = cria<QPushButton>(GrpCabecalho, "BtnMontarCab");
    BtnMontarCab->setText(s("Montar cabeçalho"));
    MnuMontarCab = new QMenu(this);
    MnuMontarCab->setObjectName(QStringLiteral("MnuMontarCab"));
    MnuSimplificado = MnuMontarCab->addAction(QStringLiteral("Simplificado"));
    MnuSimplificado->setObjectName(QStringLiteral("MnuSimplificado"));

    auto* cab = new QVBoxLayout(GrpCabecalho);
    cab->addWidget(PnlCabecalho);
    auto* escolha = new QHBoxLayout;
    escolha->addWidget(GrpUsarCab);
    escolha->addStretch();
    escolha->addWidget(BtnMontarCab);
    cab->addLayout(escolha);
    cab->addWidget(ImgCabecalho);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnEnviarZavor);
    botoes->addWidget(BtnEnvCadEmail);
    botoes->addWidget(BtnEmailPadrao);
    botoes->addWidget(BtnContasEmail);
    botoes->addWidget(BtnPadroesEmail);
    botoes->addStretch();
    botoes->addWidget(BtnSalvar);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(dados);
    lay->addWidget(GrpCabecalho);
    lay->addLayout(botoes);
    resize(820, 700);

    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter typed in a box
    // would then press one of them. This must come after all the buttons have been created, since
    // it goes through the existing children.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    // The single table that ties boxes to columns. ligaCampo uses it for writing and, through
    // m_campos, mostraDados uses it for reading, so a new text box needs only one line here.
    const struct {
        QLineEdit* edit;
        const char* coluna;
    } campos[] = {{EdtRazSoc, "CM_RAZ_SOC"}, {EdtFanTas, "CM_FAN_TAS"}, {EdtEspCia, "CM_ESP_CIA"}, {EdtCep, "CM_CEP"},
                  {EdtEnd, "CM_END"},        {EdtNumEnd, "CM_NUM_END"}, {EdtCmpl, "CM_CMPL"},       {EdtBai, "CM_BAI"},
                  {EdtCid, "CM_CID"},        {EdtCodMun, "CM_COD_MUN"}, {EdtCnpj, "CM_CNPJ"},       {EdtIe, "CM_IE"},
                  {EdtInsMun, "CM_INS_MUN"}, {EdtCnae, "CM_CNAE"},      {EdtTels, "CM_TELS"},       {EdtTelNfe, "CM_TEL_NFE"},
                  {EdtMail, "CM_MAIL"},      {EdtSite, "CM_SITE"}};
    for (const auto& c : campos)
        ligaCampo(c.edit, QString::fromLatin1(c.coluna));
    // With porDado the item's data is stored, otherwise its visible text: the state is kept as
    // shown, while the country and the tax regime are kept as codes. The lambda holds the column
    // as a bare pointer, which works because the callers pass string literals; a temporary buffer
    // would not last.
    const auto ligaLista = [this](QComboBox* lista, const char* coluna, bool porDado) {
        connect(lista, &QComboBox::activated, this, [this, lista, coluna, porDado](int i) {
            Dados.DefineCampo(QString::fromLatin1(coluna), porDado ? lista->itemData(i).toString() : lista->itemText(i));
            atualizaRotulos();
            atualizaEstado();
        });
    };
    ligaLista(CmbUF, "CM_UF", false);
    ligaLista(CmbPais, "CM_COD_PAIS", true);
    ligaLista(CmbRegTri, "CM_REG_TRI", true);

    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmCadAuto::BtnSalvarClick);
    connect(BtnEnvCadEmail, &QPushButton::clicked, this, &TFrmCadAuto::BtnEnvCadEmailClick);
    // "Enviar para Zavor": the record to the maker's sales mailbox through the maker's account.
    connect(BtnEnviarZavor, &QPushButton::clicked, this, [this] {
        const QString nome = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        const QString texto = Dados.TextoEnvioZavor(nome);
        // An empty text means there is nothing to send, so the window stays open with no message
        // from here.
        if (texto.isEmpty())
            return;
        TEmail& email = TEmail::De(m_p);
        email.Memo2 = texto;
        if (!email.EnviaEmailInterno(Instalacao::Config(QStringLiteral("Online/EmailVendas")).toString(),
                                     QStringLiteral("Envio de cadastro/") + nome, QString()))
            return;
        m_p.Mensagens().Aviso(QStringLiteral("Enviado com sucesso!"), kAviso);
        // Reached only after a successful sending. accept() ends in done(), so unsaved edits still
        // bring up the question about saving.
        accept();
    });
    connect(BtnEmailPadrao, &QPushButton::clicked, this, &TFrmCadAuto::BtnEmailPadraoClick);
    connect(BtnConfigMail, &QPushButton::clicked, this, &TFrmCadAuto::BtnEmailPadraoClick);
    connect(BtnContasEmail, &QPushButton::clicked, this, &TFrmCadAuto::BtnContasEmailClick);
    connect(BtnPadroesEmail, &QPushButton::clicked, this, &TFrmCadAuto::BtnPadroesEmailClick);
    // editingFinished comes on Enter as well as on leaving the box.
    connect(EdtMail, &QLineEdit::editingFinished, this, &TFrmCadAuto::EdtMailExit);
    // The radio buttons are connected through clicked, not toggled, so that setChecked called from
    // code moves the mark without saving or generating a header.
    connect(RadAutomatico, &QRadioButton::clicked, this, &TFrmCadAuto::RadAutomaticoClick);
    connect(RadMontado, &QRadioButton::clicked, this, &TFrmCadAuto::RadMontadoClick);
    connect(BtnMontarCab, &QPushButton::clicked, this, &TFrmCadAuto::BtnMontarCabClick);
    connect(MnuSimplificado, &QAction::triggered, this, &TFrmCadAuto::MnuSimplificadoClick);
    m_p.LigaPrevineFormHide(this);

    // Opening: the company row and the countries, the labels' stored fonts and colours (kept
    // again whenever the window closes), then the header in use.
    try {
        // If the row or the countries cannot be read, the error is shown and the window still
        // opens with whatever was loaded.
        Dados.Abre();
        CmbPais->addItem(QString(), QString());
        for (const TCadAuto::TPais& pais : Dados.Paises())
            CmbPais->addItem(pais.nome + QStringLiteral("  ") + pais.codigo, pais.codigo);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    m_p.LigaStorage(this, itensStorage());
    try {
        // The assembled header is used only when "MONT" is stored and the picture file exists.
        // With "MONT" and no file, the window opens as automatic and the stored choice is changed
        // to "AUTO"; with any other stored value it opens as automatic and nothing is written.
        const bool montado = TCabecalhoAutomatico(m_p).UsaCab() == QLatin1String("MONT");
        if (montado && QFileInfo(Cabecalho::CaminhoBmp()).isFile()) {
            RadMontado->setChecked(true);
            mostraImagemMontada();
        } else {
            RadAutomatico->setChecked(true);
            if (montado)
                Dados.GravaUsaCab(QStringLiteral("AUTO")); // no assembled picture to print
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    mostraDados();
}

// Connects a text box to its column in both directions. textEdited is emitted for typing only, so
// the setText calls here and in mostraDados do not come back into this handler.
void TFrmCadAuto::ligaCampo(QLineEdit* edit, const QString& coluna)
{
    m_campos.insert(edit, coluna);
    connect(edit, &QLineEdit::textEdited, this, [this, edit, coluna](const QString& texto) {
        Dados.DefineCampo(coluna, texto);
        // The value is read back because DefineCampo may keep it in another form than it was
        // typed.
        const QString normal = Dados.Campo(coluna);
        // The box shows what is kept (lower-case e-mail, upper-case municipality).
        if (edit->inputMask().isEmpty() && normal != texto) {
            // setText sends the caret to the end, which would disturb someone typing in the middle
            // of a word. The position is put back afterwards.
            const int pos = edit->cursorPosition();
            edit->setText(normal);
            edit->setCursorPosition(pos);
        }
        atualizaRotulos();
        atualizaEstado();
    });
}

// Redraws every box from Dados, so text that exists only in a box is lost. The lists are set
// without emitting activated: a stored value that is missing from a list shows the first entry,
// since findText or findData gives -1 and max turns it into 0, but the value in Dados is not
// changed by that.
void TFrmCadAuto::mostraDados()
{
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it)
        it.key()->setText(Dados.Campo(it.value()));
    CmbUF->setCurrentIndex(std::max(0, CmbUF->findText(Dados.Campo(QStringLiteral("CM_UF")))));
    CmbPais->setCurrentIndex(std::max(0, CmbPais->findData(Dados.Campo(QStringLiteral("CM_COD_PAIS")))));
    CmbRegTri->setCurrentIndex(std::max(0, CmbRegTri->findData(Dados.Campo(QStringLiteral("CM_REG_TRI")))));
    atualizaRotulos();
    atualizaEstado();
}

void TFrmCadAuto::atualizaRotulos()
{
    // The texts are built through a reader over Dados rather than from the database, so the
    // preview follows edits that have not been saved yet. A label with no text in the result is
    // emptied.
    const QHash<QString, QString> textos = TCabecalhoAutomatico::Textos([this](const QString& c) { return Dados.Campo(c); });
    for (QLabel* l : m_rotulos)
        l->setText(textos.value(l->objectName()));
}

// Has to run after anything that changes Dados, as nothing else enables or disables the button.
void TFrmCadAuto::atualizaEstado()
{
    BtnSalvar->setEnabled(Dados.Modificado());
}

// Returns true when there was nothing to save as well as when the row was written, so false means
// just one thing to done(): the save did not go through. The boxes are redrawn in both outcomes,
// and the main window's trade name is updated only after success.
bool TFrmCadAuto::salva()
{
    if (!Dados.Modificado())
        return true;
    const bool ok = Dados.Salva();
    if (ok)
        atualizaFantasia(Dados.TextoFantasia());
    mostraDados();
    return ok;
}

void TFrmCadAuto::BtnSalvarClick()
{
    salva();
}

void TFrmCadAuto::BtnEnvCadEmailClick()
{
    const QString ficha = Dados.GeraFichaPDF();
    // The boxes are redrawn whether or not the sheet was produced; an empty path then ends the
    // request without opening the e-mail window.
    mostraDados();
    if (ficha.isEmpty())
        return;
    TEnviodeEmail::TPedido pedido;
    pedido.tipoEmail = TtipoEmails::tpCadEmpresa;
    pedido.anexos = {{ficha, false}};
    TEnviodeEmail::AbreJanela(m_p, this, pedido);
}

void TFrmCadAuto::abreJanela(const QString& classe)
{
    // The dialog is a child of this window and could be destroyed while its own event loop runs.
    // QPointer then becomes null, and the delete in the guard does nothing instead of freeing it
    // twice.
    QPointer<QDialog> janela = Janelas::Cria(classe, m_p, this);
    if (!janela)
        return;
    // Frees the dialog on leaving the method. Without it, each opening would leave a closed dialog
    // attached to this window until the window itself is destroyed.
    const auto libera = qScopeGuard([&] { delete janela.data(); });
    janela->exec();
}

void TFrmCadAuto::BtnEmailPadraoClick()
{
    abreJanela(QStringLiteral("TFrmCadEmailPadrao"));
}

void TFrmCadAuto::BtnContasEmailClick()
{
    abreJanela(QStringLiteral("TFrmCadCtasEmail"));
}

void TFrmCadAuto::BtnPadroesEmailClick()
{
    abreJanela(QStringLiteral("TFrmCadEnvioEmail"));
}

void TFrmCadAuto::EdtMailExit()
{
    if (Dados.PadroesEmail())
        atualizaFantasia(Dados.TextoFantasia());
    mostraDados();
}

// The colour goes into the palette under the label's foreground role, the same role eventFilter
// reads the current colour from. The header is generated again only while the automatic one is
// selected; with the assembled one, only the preview changes at this point.
void TFrmCadAuto::MudaFonteRotulo(QLabel* rotulo, const QFont& fonte, const QColor& cor)
{
    rotulo->setFont(fonte);
    QPalette pal = rotulo->palette();
    pal.setColor(rotulo->foregroundRole(), cor);
    rotulo->setPalette(pal);
    if (RadAutomatico->isChecked())
        geraAutomatico();
}

bool TFrmCadAuto::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdtCep && e->type() == QEvent::FocusIn) {
        // The caret goes to the first position, after the box has placed it itself.
        QTimer::singleShot(0, EdtCep, [this] { EdtCep->setCursorPosition(0); });
        // False lets the event continue to the box, which still needs it to take the focus.
        return false;
    }
    auto* rotulo = qobject_cast<QLabel*>(alvo);
    // Only the preview labels react; the captions beside the boxes are also QLabel objects but are
    // not in m_rotulos.
    if (rotulo && m_rotulos.contains(rotulo) && e->type() == QEvent::MouseButtonRelease) {
        bool ok = false;
        const QFont fonte = QFontDialog::getFont(&ok, rotulo->font(), this);
        if (ok) {
            const QColor atual = rotulo->palette().color(rotulo->foregroundRole());
            // Cancelling the colour dialog gives an invalid colour, so the current one is kept and
            // the new font is still applied. Cancelling the font dialog, by contrast, changes
            // nothing and the colour is never asked for.
            const QColor cor = QColorDialog::getColor(atual, this);
            MudaFonteRotulo(rotulo, fonte, cor.isValid() ? cor : atual);
        }
        return true;
    }
    return QDialog::eventFilter(alvo, e);
}

void TFrmCadAuto::geraAutomatico()
{
    // The renderer reads the fonts and colours from the storage: they are kept first.
    m_p.GuardaStorage(this, itensStorage());
    QString erro;
    // A failure is reported here and not returned, so the callers carry on and the stored choice
    // of header stays as they set it.
    if (!TCabecalhoAutomatico(m_p).Atualiza(&erro))
        m_p.Mensagens().Erro(s("Não foi possível gravar o cabeçalho; o cabeçalho anterior foi mantido.\r") + erro);
}

void TFrmCadAuto::mostraImagemMontada()
{
    // A missing or unreadable file gives a null pixmap, and the label is then hidden rather than
    // left as an empty area.
    const QPixmap imagem(Cabecalho::CaminhoBmp());
    ImgCabecalho->setPixmap(imagem);
    ImgCabecalho->setVisible(!imagem.isNull());
}

void TFrmCadAuto::RadAutomaticoClick()
{
    escolheCabecalho(false);
}

void TFrmCadAuto::RadMontadoClick()
{
    escolheCabecalho(true);
}

// Pending edits are saved first, then the choice is stored, and only after that is the header
// produced or shown. Choosing the assembled header with no picture on disk stores "MONT", goes
// back to "AUTO", generates the automatic header and then offers the designer; answering no leaves
// the automatic header in use.
void TFrmCadAuto::escolheCabecalho(bool bMontado)
{
    salva();
    if (!bMontado) {
        if (Dados.GravaUsaCab(QStringLiteral("AUTO"))) {
            ImgCabecalho->hide();
            geraAutomatico();
        }
        return;
    }
    if (!Dados.GravaUsaCab(QStringLiteral("MONT")))
        return;
    if (QFileInfo(Cabecalho::CaminhoBmp()).isFile()) {
        mostraImagemMontada();
        return;
    }
    ImgCabecalho->hide();
    // setChecked does not emit clicked, so RadAutomaticoClick does not run, and the choice has to
    // be stored and the header generated explicitly below.
    RadAutomatico->setChecked(true);
    if (Dados.GravaUsaCab(QStringLiteral("AUTO")))
        geraAutomatico();
    if (m_p.Mensagens().Pergunta(s("Nenhum cabeçalho montado foi encontrado. Deseja montar um cabeçalho agora?"),
                                 QStringLiteral("Pergunta")))
        abreSimplificado();
}

void TFrmCadAuto::BtnMontarCabClick()
{
    // The menu opens at the button's lower left corner. popup() returns at once; the choice
    // arrives later through the action's triggered signal.
    MnuMontarCab->popup(BtnMontarCab->mapToGlobal(QPoint(0, BtnMontarCab->height())));
}

void TFrmCadAuto::MnuSimplificadoClick()
{
    if (!m_p.Mensagens().Pergunta(s("Ao salvar as alterações do cabeçalho SIMPLIFICADO, a imagem do cabeçalho "
                                    "avançado(caso exista) será substituida.\rDeseja acessar o cabeçalho SIMPLIFICADO agora?"),
                                  QStringLiteral("Perguntar")))
        return;
    abreSimplificado();
}

void TFrmCadAuto::abreSimplificado()
{
    {
        // The inner block destroys the designer before the picture is loaded from disk below.
        TFrmMontCabSimpli designer(m_p, this);
        designer.exec();
    }
    // The picture shown is the assembled one; the stored choice is left as it was.
    RadMontado->setChecked(true);
    mostraImagemMontada();
}

// Finds the label by its object name at each call instead of holding a pointer to another window,
// so windows without such a label are simply passed over.
void TFrmCadAuto::atualizaFantasia(const QString& texto)
{
    // The trade-name label of the main window, wherever it is open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* l = w->findChild<QLabel*>(QStringLiteral("lblFantasia")))
            l->setText(texto);
}

// accept(), reject() and the title bar's close button all end here, so this is the one place that
// guards unsaved edits. Returning without calling QDialog::done keeps the window open.
void TFrmCadAuto::done(int r)
{
    if (Dados.Modificado()) {
        if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações no cadastro da empresa?"), QStringLiteral("Pergunta"))) {
            if (!salva())
                return; // the refused row stays on screen
        } else {
            // The edits are dropped before the redraw, so the boxes, and the trade name sent to
            // the main window below, come from what Dados holds after discarding.
            Dados.Descarta();
            mostraDados();
        }
    }
    atualizaFantasia(Dados.Campo(QStringLiteral("CM_FAN_TAS")));
    QDialog::done(r);
}

REGISTRA_JANELA(TFrmCadAuto);
