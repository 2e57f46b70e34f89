/*
 * Builds the register window of a professional and keeps it in step with the register held by
 * Profissional. The constructor lays out eight tabs and binds their fields by column name. Edits
 * go into the register, whose signals call paraTela, and that redraws the fields, the detail
 * grids, the photo and the buttons. Most of what can fail runs through tenta, and the m_mostrando
 * flag keeps a redraw from starting another or being taken for an edit. Pickers, file dialogs and
 * phone capture are std::function members with defaults set in the constructor, so a caller can
 * replace them.
 */
#include "staff/FrmCadProfissionais.h"
#include "pickers/FrmSelProf.h"

#include "customers/PainelFotoCli.h"

#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "pickers/FrmSelcionaDispositivo.h"
#include "platform/Camera.h"
#include "staff/FotoProf.h"
#include "staff/FrmAuxFoto.h"
#include "staff/FrmDMImpListaFun.h"
#include "ui/BotaoAjuda.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "ui/DelegadosGrade.h"
#include "ui/FrmCadastro.h"
#include "ui/LigacoesCadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadProfissionais);

namespace {

// Auto-default is switched off because, in a QDialog, Enter inside a text field would otherwise
// press one of these buttons. The CEP field relies on this, since Enter there starts the postal
// code lookup.
QPushButton* botaoProf(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(texto);
    b->setAutoDefault(false);
    return b;
}

// The salary grid's "Cargo": the name of the position the row was made with, empty when that
// position is gone, shown only (the row keeps the position it had).
class TDelegadoCargoSalario : public QStyledItemDelegate {
public:
    // Holds a reference and asks the register again at each painting, so a changed position name
    // shows without touching the grid's model.
    TDelegadoCargoSalario(TCadProfissionais& prof, QObject* pai) : QStyledItemDelegate(pai), m_prof(prof) {}
    // Returning no editor keeps the column read-only whatever flags the model gives the cell.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }

protected:
    // The base class fills the option first, since it would otherwise overwrite the text set here.
    // The position is looked up by row number, so the grid's rows must stay in the order the
    // register knows.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        opcao->text = m_prof.CargoDoSalario(indice.row());
    }

private:
    TCadProfissionais& m_prof;
};

// A list of codes and texts for a drop-down, a blank item first.
void itensProf(QComboBox* c, const QList<QPair<QString, QString>>& itens)
{
    // The blank item carries an empty string as its code and always sits at index 0, which
    // carregaListas uses as its fallback.
    c->addItem(QString(), QString());
    for (const auto& [codigo, texto] : itens)
        c->addItem(texto, codigo);
}

// Pairs each text with a code and puts the code in front of the text. Without codigos the code is
// the position counted from 1, so "Casado" in second place gives "2" and "2 - Casado". With
// codigos the code at the same index is used, and that list must be at least as long as textos.
QList<QPair<QString, QString>> numerados(const QStringList& textos, const QStringList& codigos = {})
{
    QList<QPair<QString, QString>> r;
    for (int i = 0; i < textos.size(); ++i) {
        const QString cod = codigos.isEmpty() ? QString::number(i + 1) : codigos.at(i);
        r.append({cod, cod + QStringLiteral(" - ") + textos.at(i)});
    }
    return r;
}

// The state abbreviation serves as both the stored code and the visible text.
QList<QPair<QString, QString>> ufs()
{
    QList<QPair<QString, QString>> r;
    for (const QString& uf : TRegistroCadastro::UFs())
        r.append({uf, uf});
    return r;
}

} // namespace

// The order of construction matters. The binder m_lig and the photo helper m_aux come before the
// tabs that use them, the tabs and buttons come before the signals that redraw them, and the lists
// and the first record are loaded last, when every control exists.
TFrmCadProfissionais::TFrmCadProfissionais(TDMPrincipal& principal, QWidget* pai)
    : QDialog(pai), Profissional(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCadProfissionais"));
    setWindowTitle(s("CADASTRO DE PROFISSIONAIS"));
    // Must exist before the first tab is built, because campo binds text fields and drop-downs
    // through it.
    m_lig = new TLigacoesCadastro(Profissional.Cadastro(), this);
    // ajustaBotoes touches buttons that are created further down, so this callback must not run
    // before the constructor has made them.
    m_lig->AposValor = [this] { ajustaBotoes(); };
    // Created ahead of abaDados, which moves its video widget into the photo box.
    m_aux = new TFrmAuxFoto(this);

    auto* lay = new QVBoxLayout(this);
    PageControl = cria<QTabWidget>(this, "PageControl");
    // Eight tabs across a 1024-pixel screen: their captions a little smaller than the text.
    QFont fonteAbas = PageControl->tabBar()->font();
    // The factor is relative to the current font, so a 10-point caption becomes 8.5 points.
    fonteAbas.setPointSizeF(fonteAbas.pointSizeF() * 0.85);
    PageControl->tabBar()->setFont(fonteAbas);
    lay->addWidget(PageControl, 1);
    // Each page scrolls, so that the register fits a 1024 x 768 screen.
    const auto aba = [this](QWidget* pagina, const QString& titulo) {
        // The scroll area takes ownership of the page. Being resizable, it stretches the page to
        // the free space and scrolls only when the page's minimum size doesn't fit.
        auto* rolagem = new QScrollArea(PageControl);
        rolagem->setWidgetResizable(true);
        rolagem->setFrameShape(QFrame::NoFrame);
        rolagem->setWidget(pagina);
        PageControl->addTab(rolagem, titulo);
    };
    aba(abaDados(), s("DADOS CADASTRAIS"));
    aba(abaDocumentos(), s("DOCUMENTOS"));
    // In a tab caption a single "&" marks a shortcut letter, so it is doubled to appear as one.
    aba(abaContrato(), s("VÍNCULO && CONTRATO"));
    aba(abaSalario(), s("SALÁRIO && BENEFÍCIOS"));
    aba(abaComissao(), s("COMISSÃO"));
    aba(abaFerias(), s("FÉRIAS && AFASTAMENTOS"));
    aba(abaDependentes(), s("DEPENDENTES"));
    aba(abaDeficiencias(), s("DEFICIÊNCIAS"));
    // Connected after the tabs are added, because adding the first one already emits this signal.
    // When PodeTrocarAba refuses, going back to tab 0 emits the signal again with i = 0. That
    // nested call records the tab and redraws, and the return keeps the outer call from storing
    // the refused index over it.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) {
        if (i != 0 && !Profissional.PodeTrocarAba()) {
            PageControl->setCurrentIndex(0);
            return;
        }
        m_abaAtual = i;
        mostraRegistros();
    });

    auto* barra = new QHBoxLayout;
    BtnPrimeiro = botaoProf(this, "BtnPrimeiro", s("Primeiro"));
    BtnAnterior = botaoProf(this, "BtnAnterior", s("Anterior"));
    BtnProximo = botaoProf(this, "BtnProximo", s("Próximo"));
    BtnUltimo = botaoProf(this, "BtnUltimo", s("Último"));
    BtnNovo = botaoProf(this, "BtnNovo", s("Novo"));
    BtnSalvar = botaoProf(this, "BtnSalvar", s("Salvar"));
    BtnCancelar = botaoProf(this, "BtnCancelar", s("Cancelar"));
    BtnAtualizar = botaoProf(this, "BtnAtualizar", s("Atualizar (Rede)"));
    BtnPesquisar = botaoProf(this, "BtnPesquisar", s("Pesquisar"));
    BtnImprimir = botaoProf(this, "BtnImprimir", s("Imprimir"));
    BtnRelatorio = botaoProf(this, "BtnRelatorio", s("Relatório"));
    for (QPushButton* b : {BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo, BtnNovo, BtnSalvar, BtnCancelar, BtnAtualizar,
                           BtnPesquisar, BtnImprimir, BtnRelatorio}) {
        b->setMinimumWidth(60);
        barra->addWidget(b);
    }
    barra->addWidget(CriaBotaoAjuda(m_p, this,
                                    {{s("Cadastrar novo profissional"), 196},
                                     {s("Definir/Cadastrar/Informas percentual de comissão de profissional"), 188},
                                     {s("Definir/Cadastrar/Lançar percentual de adiantamanto e de vale transporte do profissional"), 174},
                                     {s("Definir/Cadastrar/Lançar salário do profissional"), 173},
                                     {s("Excluir/Inativar cadastro do profissional"), 337},
                                     {s("Imprimir/Gerar relatório dos dados dos profissionais"), 289},
                                     {s("Incluir foto do profissional por meio do celular"), 305}},
                                    s("Guia de referência")));
    lay->addLayout(barra);
    connect(BtnPrimeiro, &QPushButton::clicked, this, &TFrmCadProfissionais::BtnPrimeiroClick);
    connect(BtnAnterior, &QPushButton::clicked, this, &TFrmCadProfissionais::BtnAnteriorClick);
    connect(BtnProximo, &QPushButton::clicked, this, &TFrmCadProfissionais::BtnProximoClick);
    connect(BtnUltimo, &QPushButton::clicked, this, &TFrmCadProfissionais::BtnUltimoClick);
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmCadProfissionais::BtnNovoClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmCadProfissionais::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmCadProfissionais::BtnCancelarClick);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmCadProfissionais::BtnAtualizarClick);
    connect(BtnPesquisar, &QPushButton::clicked, this, &TFrmCadProfissionais::BtnPesquisarClick);

    PopImprimir = new QMenu(this);
    PopImprimir->setObjectName(QStringLiteral("PopImprimir"));
    // The arguments of Imprime are bLista and bPDF. This menu passes false first for the single
    // professional's sheet, and PopRelatorio passes true for the list.
    PopImprimir->addAction(s("Imprimir"), this, [this] { Imprime(false, false); })->setObjectName(QStringLiteral("ImpCadastro"));
    PopImprimir->addAction(s("Salvar em *.PDF"), this, [this] { Imprime(false, true); })->setObjectName(QStringLiteral("PdfCadastro"));
    PopRelatorio = new QMenu(this);
    PopRelatorio->setObjectName(QStringLiteral("PopRelatorio"));
    PopRelatorio->addAction(s("Imprimir"), this, [this] { Imprime(true, false); })->setObjectName(QStringLiteral("ImpRelatorio"));
    PopRelatorio->addAction(s("Salvar em *.PDF"), this, [this] { Imprime(true, true); })->setObjectName(QStringLiteral("PdfRelatorio"));
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { PopImprimir->popup(QCursor::pos()); });
    connect(BtnRelatorio, &QPushButton::clicked, this, [this] { PopRelatorio->popup(QCursor::pos()); });

    // Returns the chosen path, or an empty string when the user gives up, which Imprime takes as
    // "do nothing". The proposed name gets ".pdf" appended here, so callers pass it without the
    // extension.
    PedeCaminhoPDF = [this](const QString& sNome) {
        QFileDialog dlg(this, s("Salvar em PDF"), QString(), s("Arquivos PDF (*.pdf)"));
        dlg.setObjectName(QStringLiteral("SaveDlgPDF"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setOption(QFileDialog::DontConfirmOverwrite); // the report asks, once
        dlg.selectFile(sNome + QStringLiteral(".pdf"));
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return QString();
        return dlg.selectedFiles().constFirst();
    };
    EscolheFoto = [this] { return QFileDialog::getOpenFileName(this, TFotoProf::TituloDialogo(), QString(), TFotoProf::FiltroDialogo()); };
    RecebeDoCelular = [this] { return TPainelFotoCli::FotoPeloCelular(m_p, this); };
    // A cancelled choice becomes -1, and BtnPesquisarClick loads only codes above zero.
    EscolheProfissional = [this] {
        return TFrmSelProf::Escolhe(m_p, this).value_or(-1);
    };
    // The state is handed to the picker as its sUF property. The result stays an untyped choice
    // until ImgMunicipioClick asks it for a TMunicipio.
    EscolheMunicipio = [this](const QString& sUF) {
        return Janelas::AbreEscolha(QStringLiteral("TFrmSelMunicipio"), m_p, this, {{"sUF", sUF}});
    };
    EscolheDispositivo = [this](const QStringList& nomes) {
        return TFrmSelcionaDispositivo::Escolhe(m_p, this, nomes, "bProf");
    };

    // Both signals lead to a full redraw. They may arrive nested, while paraTela is still filling
    // controls, and the m_mostrando test at its top drops those calls.
    connect(&Profissional.Cadastro(), &TCadastro::EstadoMudou, this, [this] { paraTela(); });
    connect(&Profissional.Cadastro(), &TCadastro::LinhasMudaram, this, [this] { paraTela(); });
    resize(1000, 680);
    // The drop-downs are filled before the record is opened, so that its codes find their items
    // when they are shown.
    tenta([this] {
        carregaListas();
        Profissional.AbreRegistro();
    });
    // Draws the screen even when opening the record raised no signal.
    paraTela();
}

TFrmCadProfissionais::~TFrmCadProfissionais() = default;

// The pointer doesn't pass ownership: the camera stays with m_aux. Fetch it again after
// DefineCamera instead of keeping an old one.
ICamera* TFrmCadProfissionais::Camera() const
{
    return &m_aux->Camera();
}

// Ownership of the new camera passes to m_aux, which FotoWebcam and reject then use.
void TFrmCadProfissionais::DefineCamera(std::unique_ptr<ICamera> camera)
{
    m_aux->DefineCamera(std::move(camera));
}

// The single route for actions that may fail. Callers in this class ignore the returned bool and
// bring results out through captured variables, as BtnSalvarClick does with ok, so such a variable
// needs a sensible value before the call.
bool TFrmCadProfissionais::tenta(const std::function<void()>& acao)
{
    return TentaCadastro(m_p, acao);
}

// Finds a control by its column name. Date and flag fields are kept in m_proprios and are looked
// up first; text fields and drop-downs are known to m_lig.
QWidget* TFrmCadProfissionais::Controle(const QString& campo) const
{
    if (QWidget* w = m_proprios.value(campo))
        return w;
    return m_lig->Controle(campo);
}

// A field of the professional: 'e' text, 'u' upper-case text, 'd' date, 'c' drop-down, 'x' flag
// "S"/"N", 'r' read-only text.
QWidget* TFrmCadProfissionais::campo(const char* nome, const char* coluna, char tipo, int tamanho)
{
    const QString col = QString::fromLatin1(coluna);
    // The drop-down is bound while still empty. Its items are added afterwards by the tab or by
    // carregaListas, and the stored value is selected at the next paraTela.
    if (tipo == 'c') {
        auto* c = cria<QComboBox>(this, nome);
        // Long texts (the worker categories) open in the list, not in the box's width.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(8);
        m_lig->Liga(c, col);
        return c;
    }
    if (tipo == 'x') {
        auto* x = cria<QCheckBox>(this, nome);
        // Flags and dates stay out of m_lig: their handlers write the value themselves and
        // paraTela reads it back from this map.
        m_proprios.insert(col, x);
        // "clicked" comes only from the user, while "toggled" would also fire on the setChecked in
        // paraTela and write the shown value back as an edit.
        connect(x, &QCheckBox::clicked, this, [this, col](bool b) {
            tenta([&] { Profissional.DefineValor(col, b ? QStringLiteral("S") : QStringLiteral("N")); });
            ajustaBotoes();
        });
        return x;
    }
    auto* e = cria<QLineEdit>(this, nome);
    if (tipo == 'd') {
        // With this mask an empty field reads as "//", not as an empty string, which is why the
        // handler below tests for that text.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        m_proprios.insert(col, e);
        connect(e, &QLineEdit::textEdited, this, [this, e, col] {
            const QString t = e->text();
            const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
            // Only a complete valid date or an emptied field reaches the register. While "05/0" is
            // being typed, or after an impossible "31/02/2024", the register keeps its former
            // value; emptying the field stores a null.
            if (d.isValid() || t.trimmed() == QLatin1String("//"))
                Profissional.DefineValor(col, d.isValid() ? QVariant(d) : QVariant());
            ajustaBotoes();
        });
        return e;
    }
    // A tamanho of 0 leaves the length unlimited. Drop-downs, flags and dates have returned before
    // this point, so it never applies to them.
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    if (tipo == 'r')
        e->setReadOnly(true);
    // setText moves the cursor to the end, so the position is saved and restored to allow typing
    // in the middle of a word. It doesn't emit textEdited, so the handler can't call itself. Qt
    // runs slots in connection order, so being connected before Liga means a later textEdited slot
    // that reads the field finds it in upper case.
    if (tipo == 'u')
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int p = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(p);
        });
    m_lig->Liga(e, col);
    return e;
}

// Builds the strip that repeats the professional's identity on top of a tab. Each call appends
// four labels to m_selecionados in the same order, and paraTela counts on that to fill them by
// index modulo 4. Changing the captions here means changing its list too.
QWidget* TFrmCadProfissionais::selecionado()
{
    auto* g = new QGroupBox(s("PROFISSIONAL SELECIONADO"), this);
    auto* l = new QHBoxLayout(g);
    for (const char* rotulo : {"Código", "Nome", "Apelido", "CPF"}) {
        l->addWidget(new QLabel(s(rotulo) + QLatin1Char(':'), g));
        auto* v = new QLabel(g);
        // The name takes the first three letters of the caption, as in "LblSelNom". It repeats on
        // each tab that has the strip, so a search by name from the window finds more than one.
        v->setObjectName(QStringLiteral("LblSel") + QString::fromUtf8(rotulo).left(3));
        l->addWidget(v, 1);
        m_selecionados << v;
    }
    auto* pesq = botaoProf(g, "ImgPesqSel", s("Pesquisar"));
    connect(pesq, &QPushButton::clicked, this, &TFrmCadProfissionais::BtnPesquisarClick);
    l->addWidget(pesq);
    return g;
}

// Returns the page for aba to wrap in a scroll area. It isn't a plain form: it also builds the
// photo box and its menu.
QWidget* TFrmCadProfissionais::abaDados()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    int linha = 0;
    // Puts the label in column col and the control in the next one, over ext columns. linha is
    // captured by reference, so both pairs of a row are placed before it is incremented.
    const auto par = [&](const char* rotulo, QWidget* c, int col = 0, int ext = 1) {
        g->addWidget(new QLabel(s(rotulo), w), linha, col);
        g->addWidget(c, linha, col + 1, 1, ext);
    };
    par("Código", campo("DbEdtCodigo", "CM_COD_FUN", 'r'));
    Controle(QStringLiteral("CM_COD_FUN"));
    par("Gênero", campo("CmbGenero", "CM_GENERO", 'c'), 2);
    itensProf(qobject_cast<QComboBox*>(Controle(QStringLiteral("CM_GENERO"))), {{QStringLiteral("M"), s("Masculino")}, {QStringLiteral("F"), s("Feminino")}});
    ++linha;
    par("Nome", campo("DbEdtNome", "CM_NOM_FUN", 'u', 150), 0, 3);
    ++linha;
    par("Apelido", campo("DbEdtApelido", "CM_APL_FUN", 'u', 50));
    auto* cpf = qobject_cast<QLineEdit*>(campo("DbEdtCPF", "CM_CPF_FUN", 'e', 20));
    // The full mask takes 14 characters, dots and dash included, and replaces the length limit of
    // 20 given to campo.
    cpf->setInputMask(QStringLiteral("999.999.999-99;_"));
    par("CPF", cpf, 2);
    ++linha;
    par("Raça e cor", campo("CmbRaca", "CM_RACA_COR", 'c'));
    // These codes aren't consecutive, so they are passed explicitly. "Negra" is third in the list
    // but has the code "4", where the default numbering would give "3".
    itensProf(qobject_cast<QComboBox*>(Controle(QStringLiteral("CM_RACA_COR"))),
              numerados({s("Indígena"), s("Branca"), s("Negra"), s("Amarela"), s("Parda"), s("Não informado")},
                        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("9")}));
    par("Estado civil", campo("CmbEstCivil", "CM_EST_CIV", 'c'), 2);
    itensProf(qobject_cast<QComboBox*>(Controle(QStringLiteral("CM_EST_CIV"))),
              numerados({s("Solteiro"), s("Casado"), s("Separado"), s("Divorciado"), s("Viúvo"), s("União Estável")}));
    ++linha;
    par("Grau de instrução", campo("CmbGrauInstru", "CM_GRAU_INSTRU", 'c'));
    {
        // The codes are two-character texts from "01" to "11". The seventh item is therefore "07 -
        // Ensino médio completo", and a bare "7" would be a different code.
        QStringList cods;
        for (int i = 1; i <= 11; ++i)
            cods << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        itensProf(qobject_cast<QComboBox*>(Controle(QStringLiteral("CM_GRAU_INSTRU"))),
                  numerados({s("Analfabeto"), s("Até o 5º ano incompleto"), s("5º ano completo"), s("Do 6º ao 9º ano incompleto"),
                             s("Ensino fundamental completo"), s("Ensino médio incompleto"), s("Ensino médio completo"),
                             s("Ensino superior incompleto"), s("Ensino superior completo"), s("Mestrado completo"),
                             s("Doutorado completo")},
                            cods));
    }
    par("Data Nascimento", campo("DbEdtNasc", "CM_NAS_FUN", 'd'), 2);
    ++linha;
    par("Nome da mãe", campo("DbEdtMae", "CM_NOME_MAE", 'u', 60));
    par("Nome do pai", campo("DbEdtPai", "CM_NOME_PAI", 'u', 60), 2);
    ++linha;
    par("UF nasc.", campo("CmbUFNasc", "CM_UF_NASC", 'c'));
    itensProf(qobject_cast<QComboBox*>(Controle(QStringLiteral("CM_UF_NASC"))), ufs());
    // Read-only, because the municipality comes from the picker behind the "..." button, which
    // depends on the state chosen beside it.
    par("Município nasc.", campo("DbEdtCidNasc", "CM_CID_NASC", 'r'), 2);
    ImgMunNasc = botaoProf(w, "ImgMunNasc", s("..."));
    g->addWidget(ImgMunNasc, linha, 4);
    connect(ImgMunNasc, &QPushButton::clicked, this, [this] { ImgMunicipioClick(true); });
    ++linha;
    // The three country drop-downs have no items at this point; carregaListas fills them, as it
    // does for positions and departments.
    par("País nasc.", campo("CmbPaisNasc", "CM_COD_PAIS_NASC", 'c'));
    par("País Nacionalidade", campo("CmbPaisNacio", "CM_COD_PAIS_NACIO", 'c'), 2);
    ++linha;
    auto* cep = qobject_cast<QLineEdit*>(campo("DbEdtCEP", "CM_CEP_FUN", 'e', 15));
    cep->setInputMask(QStringLiteral("99999-999;_"));
    // With an input mask Qt emits returnPressed only when the mask is complete, so Enter searches
    // only with all eight digits typed. The button beside the field has no such condition.
    connect(cep, &QLineEdit::returnPressed, this, &TFrmCadProfissionais::ImgPesqCEPClick);
    par("CEP", cep);
    ImgPesqCEP = botaoProf(w, "ImgPesqCEP", s("CEP"));
    ImgPesqCEP->setToolTip(s("Pesquisa informações do CEP"));
    connect(ImgPesqCEP, &QPushButton::clicked, this, &TFrmCadProfissionais::ImgPesqCEPClick);
    g->addWidget(ImgPesqCEP, linha, 2);
    ++linha;
    par("Tipo", campo("CmbTipLgr", "CM_TIP_LGR", 'c'));
    {
        QList<QPair<QString, QString>> tipos;
        for (const QString& t : QStringLiteral("AC AL AV BC BLR CAL CM CV DV EF ENT EPL ES ESC ESP EST GL JD LD LG PA PC PP PQ PQM "
                                               "PRO PS PSS PT PTE R ROD RP RPJ RV SV TN TV TVP VCP VD VE VEL VER VIA VL")
                                    .split(QLatin1Char(' ')))
            tipos.append({t, t});
        itensProf(qobject_cast<QComboBox*>(Controle(QStringLiteral("CM_TIP_LGR"))), tipos);
    }
    par("Logradouro", campo("DbEdtLgr", "CM_LGR_DRO", 'u', 150), 2);
    ++linha;
    par("Nº", campo("DbEdtNum", "CM_NUM_END", 'e', 10));
    par("Complemento", campo("DbEdtCmpl", "CM_CMPL", 'u', 50), 2);
    ++linha;
    par("Bairro", campo("DbEdtBairro", "CM_BAI_FUN", 'u', 70));
    par("Município", campo("DbEdtCidade", "CM_CID_FUN", 'r'), 2);
    ImgMunicipio = botaoProf(w, "ImgMunicipio", s("..."));
    g->addWidget(ImgMunicipio, linha, 4);
    // The argument tells the two municipality buttons apart: false fills the address, true the
    // place of birth.
    connect(ImgMunicipio, &QPushButton::clicked, this, [this] { ImgMunicipioClick(false); });
    ++linha;
    par("UF", campo("CmbUF", "CM_UF_FUN", 'c'));
    itensProf(qobject_cast<QComboBox*>(Controle(QStringLiteral("CM_UF_FUN"))), ufs());
    par("País", campo("CmbPais", "CM_COD_PAIS", 'c'), 2);
    ++linha;
    // Phones are bound by LigaTelefone instead of campo. They still belong to m_lig, so paraTela
    // needs no special case for them.
    for (const auto& [nome, col, rot] : {std::tuple{"DbEdtTel", "CM_TEL_FUN", "Telefone"}, std::tuple{"DbEdtCel", "CM_CEL_FUN", "Celular"},
                                         std::tuple{"DbEdtEmerg", "CM_TEL_REC", "Emergências"}}) {
        auto* e = cria<QLineEdit>(this, nome);
        m_lig->LigaTelefone(e, QString::fromLatin1(col));
        par(rot, e);
        ++linha;
    }
    par("Falar com", campo("DbEdtFalar", "CM_FALAR_COM", 'e', 50));
    par("E-mail", campo("DbEdtMail", "CM_MAIL_FUN", 'e', 150), 2);
    ++linha;
    par("Banco", campo("DbEdtBanco", "CM_BCO_PGT", 'u', 30));
    par("Agência", campo("DbEdtAgencia", "CM_AGC_PGT", 'u', 15), 2);
    ++linha;
    par("Conta", campo("DbEdtConta", "CM_NCC_PGT", 'u', 30));
    par("OBSERVAÇÕES", campo("DbEdtObs", "CM_OBS", 'e', 255), 2);
    ++linha;
    auto* vis = new QGroupBox(s("VISUALIZAR EM..."), w);
    auto* vl = new QHBoxLayout(vis);
    // Each flag is stored as "S" or "N" by the handler campo attaches. The line breaks in the
    // captions keep the five boxes narrow enough for one row.
    for (const auto& [nome, col, rot] : {std::tuple{"ChkSvOs", "CM_SV_OS", "Serviços das OSs\ne Orçamentos"},
                                         std::tuple{"ChkVndDor", "CM_VND_DOR", "Produtos das OSs\ne Orçamentos"},
                                         std::tuple{"ChkVndBal", "CM_VND_BAL", "Orç. de Venda e\nVenda Balcão"},
                                         std::tuple{"ChkGerEnt", "CM_GER_ENT", "Gerente na OS"},
                                         std::tuple{"ChkGerVnd", "CM_GER_ENT_VND", "Gerente da Venda"}}) {
        auto* x = qobject_cast<QCheckBox*>(campo(nome, col, 'x'));
        x->setText(s(rot));
        vl->addWidget(x);
    }
    g->addWidget(vis, linha, 0, 1, 4);
    auto* foto = new QGroupBox(s("FOTO (130 x 172)"), w);
    auto* fl = new QVBoxLayout(foto);
    ImgFoto = cria<QLabel>(foto, "ImgFoto");
    // The same fixed size as the video widget below, so that swapping one for the other during a
    // capture doesn't shift the layout. mostraFoto also scales the picture to it.
    ImgFoto->setFixedSize(130, 172);
    ImgFoto->setAlignment(Qt::AlignCenter);
    ImgFoto->setFrameShape(QFrame::Box);
    fl->addWidget(ImgFoto);
    // The video widget may be absent. When present it moves into the photo box and stays hidden
    // until FotoWebcam shows it in place of the picture.
    if (m_aux->VideoWindow) {
        m_aux->VideoWindow->setParent(foto);
        m_aux->VideoWindow->setFixedSize(130, 172);
        m_aux->VideoWindow->hide();
        fl->addWidget(m_aux->VideoWindow);
    }
    BtnFoto = botaoProf(foto, "BtnFoto", s("Foto do Profissional"));
    fl->addWidget(BtnFoto);
    PopFoto = new QMenu(this);
    PopFoto->setObjectName(QStringLiteral("PopFoto"));
    PopFoto->addAction(s("Capturar foto(webcam)"), this, &TFrmCadProfissionais::FotoWebcam)->setObjectName(QStringLiteral("FotoWebcam"));
    QAction* celular = PopFoto->addAction(s("Capturar pelo celular"), this, &TFrmCadProfissionais::FotoCelular);
    celular->setObjectName(QStringLiteral("FotoCelular"));
    PopFoto->addAction(s("Selecionar foto"), this, &TFrmCadProfissionais::FotoSelecionar)->setObjectName(QStringLiteral("FotoSelecionar"));
    PopFoto->addAction(s("Excluir foto"), this, &TFrmCadProfissionais::FotoExcluir)->setObjectName(QStringLiteral("FotoExcluir"));
    connect(BtnFoto, &QPushButton::clicked, this, [this] { PopFoto->popup(QCursor::pos()); });
    // The photo stands to the right of the fields and spans the first eight rows, so it doesn't
    // make any single row taller.
    g->addWidget(foto, 0, 5, 8, 1, Qt::AlignTop);
    // The empty row after the last one takes the spare height, which keeps the fields together at
    // the top.
    g->setRowStretch(linha + 1, 1);
    return w;
}

QWidget* TFrmCadProfissionais::abaDocumentos()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->addWidget(selecionado());
    auto* g = new QGridLayout;
    int linha = 0;
    const auto par = [&](const char* rotulo, QWidget* c, int col) {
        g->addWidget(new QLabel(s(rotulo), w), linha, col);
        g->addWidget(c, linha, col + 1);
    };
    par("PIS", campo("DbEdtPIS", "CM_NUM_PIS", 'e', 20), 0);
    par("Data Cad. PIS", campo("DbEdtDatPIS", "CM_DAT_PIS", 'd'), 2);
    par("Título de Eleitor", campo("DbEdtTitulo", "CM_NUM_TIT", 'e', 20), 4);
    ++linha;
    par("Nº Carteira de Trabalho", campo("DbEdtCTPS", "CM_NUM_CAR", 'e', 30), 0);
    par("Série", campo("DbEdtSerie", "CM_SERIE_CLT", 'e', 4), 2);
    par("UF", campo("CmbUFCLT", "CM_UF_CLT", 'c'), 4);
    itensProf(qobject_cast<QComboBox*>(Controle(QStringLiteral("CM_UF_CLT"))), ufs());
    ++linha;
    par("Data Emissão", campo("DbEdtDatCLT", "CM_DAT_CLT", 'd'), 0);
    l->addLayout(g);
    // lista files the grid in Grades under "Doc", and the lines below fetch it by that key. The
    // type delegate must therefore be set after this call.
    l->addWidget(lista(QStringLiteral("Doc"), Profissional.Documentos(),
                       {{QStringLiteral("CM_TIP_DOC"), s("Documento")}, {QStringLiteral("CM_NUM_DOC"), s("Número")},
                        {QStringLiteral("CM_ORGAO_EMI"), s("Orgão Emissor")}, {QStringLiteral("CM_DAT_EXPE"), s("Expedição")},
                        {QStringLiteral("CM_DAT_VALID"), s("Validade")}}),
                 1);
    auto* tipo = new TDelegadoEscolhaGrade(Grades.value(QStringLiteral("Doc")));
    tipo->DefineTextos({QStringLiteral("RIC"), QStringLiteral("RG"), QStringLiteral("RNE"), QStringLiteral("OC"), QStringLiteral("CNH")});
    // Column 0 is CM_TIP_DOC in the list above, so reordering those columns means changing this
    // index. A delegate set for a column takes precedence over the grid's general one.
    Grades.value(QStringLiteral("Doc"))->setItemDelegateForColumn(0, tipo);
    return w;
}

QWidget* TFrmCadProfissionais::abaContrato()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->addWidget(selecionado());
    auto* g = new QGridLayout;
    // One pair a row: the eSocial codes' texts are long.
    int pares = 0;
    // The third argument is accepted but not used: each pair gets a row of its own in columns 0
    // and 1, whatever number the call passes.
    const auto par = [&](const char* rotulo, QWidget* c, int) {
        const int r = pares, col = 0;
        g->addWidget(new QLabel(s(rotulo), w), r, col);
        g->addWidget(c, r, col + 1);
        ++pares;
    };
    const auto combo = [&](const char* nome, const char* col, const QList<QPair<QString, QString>>& itens) {
        auto* c = qobject_cast<QComboBox*>(campo(nome, col, 'c'));
        itensProf(c, itens);
        return c;
    };
    par("Matrícula", campo("DbEdtMatricula", "CM_MATRICULA", 'e', 30), 0);
    par("Admissão", campo("DbEdtAdmissao", "CM_DAT_ADM", 'd'), 2);
    par("Demissão", campo("DbEdtDemissao", "CM_DAT_DEM", 'd'), 4);
    par("Tipo de Admissão", combo("CmbTipAdmi", "CM_TIP_ADMI",
                                  numerados({s("Admissão"), s("Transferência de empresa do mesmo grupo econômico"),
                                             s("Admissão por sucessão, incorporação, cisão ou fusão"), s("Trabalhador cedido")})),
        0);
    par("Indicativo de Admissão", combo("CmbIndAdmi", "CM_IND_ADMI",
                                        numerados({s("Normal"), s("Decorrente de Ação Fiscal"), s("Decorrente de Decisão Judicial")})),
        2);
    par("Primeiro emprego", combo("CmbPriEmprg", "CM_IND_PRI_EMPRG", {{QStringLiteral("S"), s("SIM")}, {QStringLiteral("N"), s("NÃO")}}), 4);
    par("Regime de trabalho", combo("CmbRegTrab", "CM_REGIME_TRAB", numerados({s("CLT"), s("RJU"), s("RJP")})), 0);
    par("Regime previdênciário", combo("CmbRegPrev", "CM_REGIME_PREV", numerados({s("RGPS"), s("RPPS"), s("RPPE")})), 2);
    par("Regime de jornada", combo("CmbRegJorn", "CM_REGIME_JORN",
                                   numerados({s("Submetidos a Horário de Trabalho"), s("Atividade Externa especificada"),
                                              s("Funções específicadas")})),
        4);
    par("Natureza da atividade", combo("CmbNatAtiv", "CM_NATU_ATIV", numerados({s("Trabalho Urbano"), s("Trabalho Rural")})), 0);
    CmbCateg = qobject_cast<QComboBox*>(campo("CmbCateg", "CM_COD_CATEG", 'c'));
    par("Categoria", CmbCateg, 2);
    par("Código da Função", campo("DbEdtCodFunc", "CM_COD_FUNC", 'e', 30), 4);
    CmbDepto = qobject_cast<QComboBox*>(campo("CmbDepto", "CM_COD_DEPTO", 'c'));
    par("Departamento", CmbDepto, 0);
    btncadDepto = botaoProf(w, "btncadDepto", s("..."));
    // par has already moved on to the next row, so the row just filled is pares - 1. The button
    // goes in column 2, beside its drop-down.
    g->addWidget(btncadDepto, pares - 1, 2);
    CmbCargo = qobject_cast<QComboBox*>(campo("CmbCargo", "CM_COD_CARGO", 'c'));
    par("Cargo", CmbCargo, 3);
    cxButton1 = botaoProf(w, "cxButton1", s("..."));
    g->addWidget(cxButton1, pares - 1, 2);
    connect(btncadDepto, &QPushButton::clicked, this, &TFrmCadProfissionais::btncadDeptoClick);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmCadProfissionais::cxButton1Click);
    par("Carga horária mensal", campo("DbEdtCarga", "CM_CARGA_HORA", 'e', 12), 0);
    par("Unid. Salarial", combo("CmbUnidSal", "CM_UNID_SALARIO",
                                numerados({s("Por Hora"), s("Por Dia"), s("Por Semana"), s("Por Quinzena"), s("Por Mês"), s("Por Tarefa")})),
        2);
    par("Salário Variável", campo("DbEdtSalVar", "CM_DESCR_SALARIO", 'e', 90), 4);
    l->addLayout(g);
    l->addStretch();
    return w;
}

QWidget* TFrmCadProfissionais::abaSalario()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->addWidget(selecionado());
    auto* hist = new QGroupBox(s("HISTÓRICO SALARIAL"), w);
    auto* hl = new QVBoxLayout(hist);
    // CM_DATA_INI also begins with "CM_DAT", so lista gives this column the date editor without
    // further setup.
    hl->addWidget(lista(QStringLiteral("Sal"), Profissional.Salarios(),
                        {{QStringLiteral("CM_DATA_INI"), s("Data")}, {QStringLiteral("CM_VALOR"), s("Valor R$")},
                         {QStringLiteral("CM_COD_CARGO"), s("Cargo")}, {QStringLiteral("CM_MOT_IVO"), s("Motivo")}}));
    // Column 2 holds the position's code, and this delegate replaces it with the name. It is set
    // after lista, which creates the grid.
    Grades.value(QStringLiteral("Sal"))->setItemDelegateForColumn(2, new TDelegadoCargoSalario(Profissional, Grades.value(QStringLiteral("Sal"))));
    l->addWidget(hist, 1);
    auto* bnf = new QGroupBox(s("BENEFÍCIOS"), w);
    auto* bl = new QVBoxLayout(bnf);
    // The benefits are a plain table filled by mostraRegistros, not a grid bound to a TCadastro.
    // Nothing is edited in place: the three buttons work on the key stored in each row's first
    // cell.
    GrdBeneficios = cria<QTableWidget>(bnf, "GrdBeneficios");
    GrdBeneficios->setColumnCount(3);
    GrdBeneficios->setHorizontalHeaderLabels({s("Benefício"), s("Tipo"), s("Valor R$")});
    GrdBeneficios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdBeneficios->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdBeneficios->horizontalHeader()->setStretchLastSection(true);
    bl->addWidget(GrdBeneficios);
    auto* bb = new QHBoxLayout;
    BtnAddBnf = botaoProf(bnf, "BtnAddBnf", s("Adicionar"));
    BtnApagaBnf = botaoProf(bnf, "BtnApagaBnf", s("Apagar"));
    BtnAlteraBnf = botaoProf(bnf, "BtnAlteraBnf", s("Alterar"));
    for (QPushButton* b : {BtnAddBnf, BtnApagaBnf, BtnAlteraBnf})
        bb->addWidget(b);
    bb->addStretch();
    bl->addLayout(bb);
    connect(BtnAddBnf, &QPushButton::clicked, this, &TFrmCadProfissionais::BtnAddBnfClick);
    connect(BtnApagaBnf, &QPushButton::clicked, this, &TFrmCadProfissionais::BtnApagaBnfClick);
    connect(BtnAlteraBnf, &QPushButton::clicked, this, &TFrmCadProfissionais::BtnAlteraBnfClick);
    l->addWidget(bnf, 1);
    return w;
}

QWidget* TFrmCadProfissionais::abaComissao()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    auto* box = new QGroupBox(s("COMISSÃO"), w);
    auto* bl = new QVBoxLayout(box);
    // Built by hand instead of through lista, because this grid has only a save button, with no
    // buttons for new, cancel or delete.
    DbGridVec = cria<TGradeCadastro>(box, "DbGridVec");
    m_modeloCom = new TModeloCadastro(Profissional.Comissoes(),
                                      {{QStringLiteral("CM_PER_COM"), s("Comissão %")}, {QStringLiteral("CM_DES_TIP"), s("Sobre")}}, DbGridVec);
    DbGridVec->setModel(m_modeloCom);
    DbGridVec->setAlternatingRowColors(true);
    DbGridVec->horizontalHeader()->setStretchLastSection(true);
    bl->addWidget(DbGridVec);
    BtnSalvaCom = botaoProf(box, "BtnSalvaCom", s("Salvar"));
    bl->addWidget(BtnSalvaCom, 0, Qt::AlignLeft);
    connect(BtnSalvaCom, &QPushButton::clicked, this, &TFrmCadProfissionais::BtnSalvaComClick);
    // The commissions have their own pending state, apart from the professional's, so their button
    // follows their own signal.
    connect(&Profissional.Comissoes(), &TCadastro::EstadoMudou, this, [this] { BtnSalvaCom->setEnabled(Profissional.Comissoes().Pendente()); });
    l->addWidget(box, 1);
    auto* login = new QGroupBox(s("Login correspondente no sistema"), w);
    login->setToolTip(s("<Utilizado para facilitar seleção do profissional no sistema>"));
    auto* ll = new QHBoxLayout(login);
    // Although it sits beside the commissions, this field belongs to the professional's record. It
    // is stored by the main Salvar, not by BtnSalvaCom.
    CmbLogin = qobject_cast<QComboBox*>(campo("CmbLogin", "CM_COD_SIS", 'c'));
    ll->addWidget(CmbLogin, 1);
    BtnRemoveLogin = botaoProf(login, "BtnRemoveLogin", s("X"));
    BtnRemoveLogin->setToolTip(s("Remover login correspondente"));
    connect(BtnRemoveLogin, &QPushButton::clicked, this, &TFrmCadProfissionais::BtnRemoveLoginClick);
    ll->addWidget(BtnRemoveLogin);
    l->addWidget(login);
    return w;
}

QWidget* TFrmCadProfissionais::abaFerias()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->addWidget(selecionado());
    auto* fer = new QGroupBox(s("FÉRIAS && AFASTAMENTOS").replace(QStringLiteral("&&"), QStringLiteral("&")), w);
    auto* fl = new QVBoxLayout(fer);
    fl->addWidget(lista(QStringLiteral("Fer"), Profissional.Ferias(),
                        {{QStringLiteral("CM_DAT_INI"), s("Início")}, {QStringLiteral("CM_DAT_FIM"), s("Término")},
                         {QStringLiteral("CM_TIPO"), s("Tipo")}, {QStringLiteral("CM_OBS"), s("Observações")}}));
    auto* tipo = new TDelegadoEscolhaGrade(Grades.value(QStringLiteral("Fer")));
    tipo->DefineTextos({s("FÉRIAS"), s("AFASTAMENTO")});
    // Column 2 is CM_TIPO in the list above, which must stay in step with this index. The two date
    // columns already have their editor from lista.
    Grades.value(QStringLiteral("Fer"))->setItemDelegateForColumn(2, tipo);
    l->addWidget(fer, 1);
    auto* agd = new QGroupBox(s("AGENDAMENTO DE FÉRIAS"), w);
    auto* al = new QVBoxLayout(agd);
    // Created before the call to lista, which takes it as an extra button and places it after the
    // usual four.
    cxButton3 = botaoProf(agd, "cxButton3", s("Efetivar"));
    connect(cxButton3, &QPushButton::clicked, this, &TFrmCadProfissionais::cxButton3Click);
    al->addWidget(lista(QStringLiteral("Agd"), Profissional.Agendamentos(),
                        {{QStringLiteral("CM_DAT_INI"), s("Início")}, {QStringLiteral("CM_DAT_FIM"), s("Término")}}, cxButton3));
    l->addWidget(agd, 1);
    return w;
}

QWidget* TFrmCadProfissionais::abaDependentes()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->addWidget(selecionado());
    auto* box = new QGroupBox(s("RELAÇÃO DE DEPENDENTES"), w);
    auto* bl = new QVBoxLayout(box);
    bl->addWidget(lista(QStringLiteral("Dep"), Profissional.Dependentes(),
                        {{QStringLiteral("CM_TIPO"), s("Tipo")}, {QStringLiteral("CM_NOME"), s("Nome")},
                         {QStringLiteral("CM_DAT_NASC"), s("Nascimento")}, {QStringLiteral("CM_CPF"), s("CPF")},
                         {QStringLiteral("CM_DEDU_IRRF"), s("Dedução\nIRRF")}, {QStringLiteral("CM_SAL_FAMILIA"), s("Salário\nFamília")}}));
    auto* tipo = new TDelegadoEscolhaGrade(Grades.value(QStringLiteral("Dep")));
    QList<TItemEscolha> tipos;
    const QStringList textos = {s("Cônjuge ou companheiro"), s("Filho de até 21 anos"), s("Filho universitário de ate 24 anos"),
                                s("Filho incapacitado"), s("Irmão, neto ou bisneto sem arrimo de até 21 anos"),
                                s("Irmão, neto ou bisneto sem arrimo, universitário de até 24 anos"),
                                s("Irmão, neto ou bisneto sem arrimo, incapacitado"), s("Pais, avós e bisavós"),
                                s("Menor pobre, até 21 anos"), s("Pessoa absolutamente incapaz")};
    // The code comes from the position, in two digits: the first text becomes "01 - Cônjuge ou
    // companheiro" and the tenth gets "10". Moving or inserting a text would change the meaning of
    // codes already stored.
    for (int i = 0; i < textos.size(); ++i) {
        const QString cod = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        tipos.append({cod, cod + QStringLiteral(" - ") + textos.at(i), {}});
    }
    tipo->DefineItens(tipos);
    Grades.value(QStringLiteral("Dep"))->setItemDelegateForColumn(0, tipo);
    l->addWidget(box, 1);
    return w;
}

QWidget* TFrmCadProfissionais::abaDeficiencias()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->addWidget(selecionado());
    GrdDeficiencias = cria<QTableWidget>(w, "GrdDeficiencias");
    GrdDeficiencias->setColumnCount(2);
    GrdDeficiencias->setHorizontalHeaderLabels({s("Tem"), s("Deficiência")});
    GrdDeficiencias->horizontalHeader()->setStretchLastSection(true);
    // Each tick is stored and committed as it is made.
    connect(GrdDeficiencias, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        // itemChanged also fires while mostraRegistros builds the rows, and without this test
        // every redraw would store the ticks again. Column 1 holds just the description.
        if (m_mostrando || i->column() != 0)
            return;
        // The key travels in the cell itself, so the row's position plays no part in what is
        // stored.
        const int ctr = i->data(Qt::UserRole).toInt();
        tenta([&] { Profissional.MarcaDeficiencia(ctr, i->checkState() == Qt::Checked); });
    });
    l->addWidget(GrdDeficiencias, 1);
    l->addWidget(new QLabel(s("Observações"), w));
    // Unlike the ticks above, this text is part of the professional's record and waits for the
    // main Salvar.
    l->addWidget(campo("DbEdtObsDefic", "CM_OBS_DEFICIENCIAS", 'e', 255));
    return w;
}

// Builds the grid and buttons shared by the detail lists and connects them to one TCadastro. nome
// keys both Grades and BotoesLista: "Doc" gives the grid "DbGridDoc", and its new button the key
// "DocNovo" and the object name "BtnDocNovo". extra, when given, goes after the four buttons.
QWidget* TFrmCadProfissionais::lista(const QString& nome, TCadastro& cad, const QList<QPair<QString, QString>>& colunas, QWidget* extra)
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* grade = new TGradeCadastro(w);
    grade->setObjectName(QStringLiteral("DbGrid") + nome);
    QList<TColunaCadastro> cols;
    for (const auto& [c, t] : colunas)
        cols.append({c, t});
    auto* modelo = new TModeloCadastro(cad, cols, grade);
    grade->setModel(modelo);
    grade->setItemDelegate(new TDelegadoCadastro(m_p, cad, grade));
    // Any column whose name begins with "CM_DAT" gets a date editor, which overrides the general
    // delegate for that column. A date column under another name needs its delegate set by the
    // caller.
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i).campo.startsWith(QLatin1String("CM_DAT")))
            grade->setItemDelegateForColumn(i, new TDelegadoDataGrade(grade));
    grade->bNovoNaSetaAbaixo = true;
    grade->horizontalHeader()->setStretchLastSection(true);
    // Stored before returning, so the calling tab can fetch the grid and add its own column
    // delegates.
    Grades.insert(nome, grade);
    l->addWidget(grade, 1);
    auto* botoes = new QHBoxLayout;
    for (const char* acao : {"Novo", "Salvar", "Cancelar", "Apagar"}) {
        auto* b = botaoProf(w, (nome + QString::fromLatin1(acao)).toLatin1().constData(), s(acao));
        b->setObjectName(QStringLiteral("Btn") + nome + QString::fromLatin1(acao));
        BotoesLista.insert(nome + QString::fromLatin1(acao), b);
        botoes->addWidget(b);
    }
    if (extra)
        botoes->addWidget(extra);
    botoes->addStretch();
    l->addLayout(botoes);
    // The handlers below outlive this call, so they capture this pointer to the register instead
    // of the parameter. The register itself belongs to Profissional.
    TCadastro* c = &cad;
    // A list with an unsaved row allows saving or cancelling it but not starting another. Deleting
    // stays enabled in both states.
    const auto estados = [this, nome, c] {
        const bool pend = c->Pendente();
        BotoesLista.value(nome + QStringLiteral("Novo"))->setEnabled(!pend);
        BotoesLista.value(nome + QStringLiteral("Apagar"))->setEnabled(true);
        BotoesLista.value(nome + QStringLiteral("Salvar"))->setEnabled(pend);
        BotoesLista.value(nome + QStringLiteral("Cancelar"))->setEnabled(pend);
    };
    connect(c, &TCadastro::EstadoMudou, this, estados);
    // The focus goes to the grid so that the new row can be typed into at once, without another
    // click.
    connect(BotoesLista.value(nome + QStringLiteral("Novo")), &QPushButton::clicked, this, [this, c, grade] {
        tenta([&] { Profissional.NovoRegistro(*c); });
        grade->setFocus();
    });
    // The grid's own request for a new row takes the same path as the button, without the focus
    // change, since the grid already has the keyboard.
    connect(grade, &TGradeCadastro::PedeNovo, this, [this, c] { tenta([&] { Profissional.NovoRegistro(*c); }); });
    connect(BotoesLista.value(nome + QStringLiteral("Salvar")), &QPushButton::clicked, this, [this, c, grade] {
        // A value still being typed lives only in the cell's editor, so it has to be confirmed
        // before Salva or it would be missing from what is saved.
        grade->ConfirmaEdicao();
        tenta([&] { c->Salva(); });
    });
    connect(BotoesLista.value(nome + QStringLiteral("Cancelar")), &QPushButton::clicked, this, [c] { c->Cancela(); });
    connect(BotoesLista.value(nome + QStringLiteral("Apagar")), &QPushButton::clicked, this, [this, c] {
        tenta([&] { Profissional.ApagaRegistro(*c); });
    });
    // Connected after setModel, because that call gives the grid a new selection model. The row
    // comparison avoids repositioning a register that is already there, and the validity test
    // covers a selection cleared when the list empties.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [c](const QModelIndex& i) {
        if (i.isValid() && i.row() != c->Atual())
            c->Posiciona(i.row());
    });
    // No signal has come yet, so the first state of the buttons is set by hand.
    estados();
    return w;
}

// Refills the drop-downs that depend on stored lists. Clearing them disturbs the current choice,
// so each caller runs paraTela afterwards to show the record's own values again.
void TFrmCadProfissionais::carregaListas()
{
    const auto enche = [](QComboBox* c, const QList<TCadProfissionais::TItem>& itens) {
        // The choice is remembered by code, not by index, since items may have been added or
        // removed. If the code is gone findData gives -1, and qMax turns that into 0, the blank
        // item.
        const QVariant atual = c->currentData();
        c->clear();
        c->addItem(QString(), QString());
        for (const auto& i : itens)
            c->addItem(i.texto, i.codigo);
        c->setCurrentIndex(qMax(0, c->findData(atual)));
    };
    enche(CmbCargo, Profissional.Cargos());
    enche(CmbDepto, Profissional.Departamentos());
    enche(CmbCateg, Profissional.Categorias());
    enche(CmbLogin, Profissional.Logins());
    // Read once and shared by the three country drop-downs.
    const auto paises = Profissional.Paises();
    for (const char* c : {"CM_COD_PAIS_NASC", "CM_COD_PAIS_NACIO", "CM_COD_PAIS"})
        enche(qobject_cast<QComboBox*>(Controle(QString::fromLatin1(c))), paises);
}

// Copies the whole record to the screen. It is called by the register's signals and by most click
// handlers, so it must be harmless to run several times in a row.
void TFrmCadProfissionais::paraTela()
{
    // Filling a control can raise signals that lead back here; the inner call returns and the
    // outer one finishes the job.
    if (m_mostrando)
        return;
    m_mostrando = true;
    m_lig->Mostra();
    TCadastro& c = Profissional.Cadastro();
    for (auto it = m_proprios.cbegin(); it != m_proprios.cend(); ++it) {
        const QVariant v = c.Valor(it.key());
        // Only "S" ticks the box, ignoring blanks around it. "N", an empty value and a null all
        // leave it clear.
        if (auto* x = qobject_cast<QCheckBox*>(it.value()))
            x->setChecked(v.toString().trimmed() == QLatin1String("S"));
        else if (auto* e = qobject_cast<QLineEdit*>(it.value())) {
            // The value may arrive as a date with time or as a plain date, and both are reduced to
            // the date.
            const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
            const QString t = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
            // A field that already shows this valid date isn't rewritten, which keeps the cursor
            // where it is. A null date always clears the field, and a half-typed one is replaced
            // by the stored value.
            if (QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")) != d || !d.isValid())
                e->setText(t);
        }
    }
    // These four texts must follow the label order of selecionado. A code of zero or less shows as
    // blank.
    const QStringList sel = {Profissional.Codigo() > 0 ? QString::number(Profissional.Codigo()) : QString(),
                             Profissional.Texto(QStringLiteral("CM_NOM_FUN")), Profissional.Texto(QStringLiteral("CM_APL_FUN")),
                             Profissional.Texto(QStringLiteral("CM_CPF_FUN"))};
    // The labels of all the strips lie one after another in one list, so the remainder picks the
    // text: label 9 gives 9 % 4 = 1, the name.
    for (int i = 0; i < m_selecionados.size(); ++i)
        m_selecionados.at(i)->setText(sel.value(i % 4));
    // Must be lowered before the next call, since mostraRegistros tests the same flag and would
    // return without drawing anything.
    m_mostrando = false;
    mostraRegistros();
    mostraFoto();
    ajustaBotoes();
}

// Redraws the deficiencies and the benefits and reorders the commission rows. It also runs alone
// after a tab change or a benefit action, where the main fields need no refresh.
void TFrmCadProfissionais::mostraRegistros()
{
    if (m_mostrando)
        return;
    // Raised so that the ticks set below aren't stored as if the user had made them.
    m_mostrando = true;
    const auto defs = Profissional.Deficiencias();
    GrdDeficiencias->setRowCount(defs.size());
    for (int i = 0; i < defs.size(); ++i) {
        auto* tem = new QTableWidgetItem;
        // Without the editable flag the cell can be ticked but not typed into.
        tem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        tem->setCheckState(defs.at(i).bTem ? Qt::Checked : Qt::Unchecked);
        tem->setData(Qt::UserRole, defs.at(i).iCodCtr);
        // The table owns its items and deletes the one it had in this cell, so rebuilding the rows
        // needs no clean-up.
        GrdDeficiencias->setItem(i, 0, tem);
        auto* d = new QTableWidgetItem(defs.at(i).sDescricao);
        d->setFlags(Qt::ItemIsEnabled);
        GrdDeficiencias->setItem(i, 1, d);
    }
    const auto bnfs = Profissional.Beneficios();
    GrdBeneficios->setRowCount(bnfs.size());
    for (int i = 0; i < bnfs.size(); ++i) {
        auto* d = new QTableWidgetItem(bnfs.at(i).sDescricao);
        // The key is kept in the first column only; BtnAlteraBnfClick and BtnApagaBnfClick read it
        // from there.
        d->setData(Qt::UserRole, bnfs.at(i).iCodCtr);
        GrdBeneficios->setItem(i, 0, d);
        GrdBeneficios->setItem(i, 1, new QTableWidgetItem(bnfs.at(i).sTipo));
        // The amount is held in cents and shown in reais in Brazilian format: 123456 becomes
        // "1.234,56".
        GrdBeneficios->setItem(i, 2, new QTableWidgetItem(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(TCentavos::DeCentavos(bnfs.at(i).iValorCentavos).Reais(), 'f', 2)));
    }
    // The commission grid: the service-order kinds first, then the sale kinds.
    const QList<int> ordem = Profissional.OrdemComissoes();
    // ordem gives model rows, while moveSection works with positions on screen, hence visualIndex,
    // asked again each time because earlier moves shift the rest. With {2, 0, 1}, row 2 goes from
    // position 2 to 0, after which row 0 is already at position 1. The model keeps its own order.
    for (int i = 0; i < ordem.size(); ++i)
        DbGridVec->verticalHeader()->moveSection(DbGridVec->verticalHeader()->visualIndex(ordem.at(i)), i);
    m_mostrando = false;
}

// Shows the photo of the current professional, or "SEM FOTO". It runs after each photo action and
// each redraw, so the file is read again every time.
void TFrmCadProfissionais::mostraFoto()
{
    const int cod = Profissional.Codigo();
    const QString arquivo = cod > 0 ? TFotoProf(m_p, cod, true).Arquivo() : QString();
    QImage imagem;
    if (!arquivo.isEmpty()) {
        QImageReader leitor(arquivo);
        // The format is taken from the file's contents, so a picture whose extension doesn't match
        // still loads.
        leitor.setDecideFormatFromContent(true);
        imagem = leitor.read();
    }
    // Covers three cases at once: no professional, no photo file, and a file that can't be read as
    // an image.
    if (imagem.isNull()) {
        ImgFoto->setPixmap(QPixmap());
        ImgFoto->setText(s("SEM FOTO"));
    } else {
        // The proportions are kept, so a 600 x 600 picture becomes 130 x 130 and is centred in the
        // 130 x 172 frame.
        ImgFoto->setPixmap(QPixmap::fromImage(imagem).scaled(ImgFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

// With unsaved changes in the professional's record, moving, searching, refreshing and starting
// another are locked, leaving Salvar and Cancelar. Printing stays enabled here because Imprime
// makes its own checks.
void TFrmCadProfissionais::ajustaBotoes()
{
    const bool pend = Profissional.Cadastro().Pendente();
    for (QPushButton* b : {BtnNovo, BtnPesquisar, BtnAtualizar})
        b->setEnabled(!pend);
    BtnPrimeiro->setEnabled(!pend && Profissional.TemAnterior());
    BtnAnterior->setEnabled(!pend && Profissional.TemAnterior());
    BtnUltimo->setEnabled(!pend && Profissional.TemProximo());
    BtnProximo->setEnabled(!pend && Profissional.TemProximo());
    BtnSalvar->setEnabled(pend);
    BtnCancelar->setEnabled(pend);
    // Independent of pend: it depends on the commissions' own changes.
    BtnSalvaCom->setEnabled(Profissional.Comissoes().Pendente());
}

void TFrmCadProfissionais::BtnNovoClick()
{
    // Done before the new record starts, while nothing is pending to stand in the way of the tab
    // change. The name field that gets the focus is on this tab.
    PageControl->setCurrentIndex(0);
    tenta([this] { Profissional.Novo(); });
    if (QWidget* w = Controle(QStringLiteral("CM_NOM_FUN")))
        w->setFocus();
}

void TFrmCadProfissionais::BtnSalvarClick()
{
    // Starts false so that a refusal by Grava and an error that interrupts it are treated alike:
    // the focus goes to the refused field.
    bool ok = false;
    tenta([&] { ok = Profissional.Grava(); });
    if (!ok)
        m_lig->FocaRecusa();
    paraTela();
}

void TFrmCadProfissionais::BtnCancelarClick()
{
    Profissional.Cancela();
    // Also clears away half-typed dates, which never reached the register and so aren't undone by
    // Cancela itself.
    paraTela();
}

// The four movements don't redraw by themselves: the register's signals bring paraTela.
// ajustaBotoes disables these buttons while there are unsaved changes.
void TFrmCadProfissionais::BtnPrimeiroClick() { tenta([this] { Profissional.Primeiro(); }); }
void TFrmCadProfissionais::BtnUltimoClick() { tenta([this] { Profissional.Ultimo(); }); }
void TFrmCadProfissionais::BtnAnteriorClick() { tenta([this] { Profissional.Anterior(); }); }
void TFrmCadProfissionais::BtnProximoClick() { tenta([this] { Profissional.Proximo(); }); }

void TFrmCadProfissionais::BtnAtualizarClick()
{
    // Taken before Atualiza, so that Carrega can return to the same professional whatever record
    // the refresh leaves current.
    const int cod = Profissional.Codigo();
    tenta([&] {
        carregaListas();
        Profissional.Atualiza();
        Profissional.Carrega(cod);
    });
    paraTela();
}

void TFrmCadProfissionais::BtnPesquisarClick()
{
    // The strips on the other tabs have a search button that also comes here and that ajustaBotoes
    // doesn't disable, so unsaved changes are checked again.
    if (Profissional.Cadastro().Pendente())
        return;
    const int cod = EscolheProfissional ? EscolheProfissional() : -1;
    if (cod > 0)
        tenta([&] { Profissional.Carrega(cod); });
    paraTela();
}

void TFrmCadProfissionais::ImgPesqCEPClick()
{
    tenta([this] { Profissional.PesquisaCEPProf(); });
    // The redraw comes before the focus, so that selectAll covers the text the lookup brought, not
    // the old one.
    paraTela();
    // The lookup leaves in sCampoFoco the column where typing should go on. Controle turns it into
    // a control, and nothing happens if there is none.
    if (QWidget* w = Controle(Profissional.sCampoFoco)) {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
    }
}

void TFrmCadProfissionais::ImgMunicipioClick(bool bNascimento)
{
    const QString uf = Profissional.Texto(bNascimento ? QStringLiteral("CM_UF_NASC") : QStringLiteral("CM_UF_FUN"));
    // A cancelled picker, or no picker set, gives an empty optional and leaves the record
    // untouched.
    if (const std::optional<TMunicipio> municipio = EscolheMunicipio ? EscolheMunicipio(uf).Escolha<TMunicipio>() : std::nullopt)
        Profissional.AplicaMunicipioProf(*municipio, bNascimento);
    paraTela();
}

void TFrmCadProfissionais::btncadDeptoClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmCadDepto"), m_p, this);
    // Runs once the modal window has closed, however it was closed, so new or renamed departments
    // appear in the drop-down. cxButton1Click does the same for positions.
    tenta([this] { carregaListas(); });
    paraTela();
}

void TFrmCadProfissionais::cxButton1Click()
{
    Janelas::AbreModal(QStringLiteral("TFrmCadCargo"), m_p, this);
    tenta([this] { carregaListas(); });
    paraTela();
}

void TFrmCadProfissionais::cxButton3Click()
{
    tenta([this] { Profissional.Efetiva(); });
}

void TFrmCadProfissionais::BtnRemoveLoginClick()
{
    tenta([this] { Profissional.RemoveLogin(); });
    paraTela();
}

void TFrmCadProfissionais::BtnSalvaComClick()
{
    // As in the lists, the cell being edited is confirmed first so that its value takes part in
    // the save.
    DbGridVec->ConfirmaEdicao();
    tenta([this] { Profissional.Comissoes().Salva(); });
}

void TFrmCadProfissionais::BtnAddBnfClick()
{
    // A benefit is tied to the professional's code, so there must be one before the window opens.
    if (Profissional.Codigo() <= 0)
        return;
    Janelas::AbreModal(QStringLiteral("TFrmAddBeneficios"), m_p, this, {{"iCodFun", Profissional.Codigo()}});
    mostraRegistros();
}

void TFrmCadProfissionais::BtnAlteraBnfClick()
{
    const int r = GrdBeneficios->currentRow();
    // Takes the current row or, without one, the first row. An empty table gives -1, which is
    // passed on as it is.
    const int ctr = r >= 0 ? GrdBeneficios->item(r, 0)->data(Qt::UserRole).toInt() : (GrdBeneficios->rowCount() ? GrdBeneficios->item(0, 0)->data(Qt::UserRole).toInt() : -1);
    tenta([&] { Profissional.AlteraBeneficio(ctr); });
    mostraRegistros();
}

void TFrmCadProfissionais::BtnApagaBnfClick()
{
    const int r = GrdBeneficios->currentRow();
    // The same choice as in BtnAlteraBnfClick: with no current row, the first benefit is the one
    // acted on.
    const int ctr = r >= 0 ? GrdBeneficios->item(r, 0)->data(Qt::UserRole).toInt() : (GrdBeneficios->rowCount() ? GrdBeneficios->item(0, 0)->data(Qt::UserRole).toInt() : -1);
    tenta([&] { Profissional.ApagaBeneficio(ctr); });
    mostraRegistros();
}

void TFrmCadProfissionais::FotoWebcam()
{
    // The last argument tells TFotoProf whether the professional's record is free of unsaved
    // changes. The other photo actions pass it in the same way.
    TFotoProf foto(m_p, Profissional.Codigo(), !Profissional.Cadastro().Pendente());
    foto.EscolheDispositivo = EscolheDispositivo;
    // Exactly one of the two is visible: the live video during the capture, the stored picture
    // otherwise.
    foto.MostraVideo = [this](bool b) {
        if (m_aux->VideoWindow)
            m_aux->VideoWindow->setVisible(b);
        ImgFoto->setVisible(!b);
    };
    tenta([&] { foto.CapturaWebcam(m_aux->Camera(), m_aux->VideoWindow); });
    mostraFoto();
}

void TFrmCadProfissionais::FotoSelecionar()
{
    TFotoProf foto(m_p, Profissional.Codigo(), !Profissional.Cadastro().Pendente());
    // The file dialog is handed over as a function, so TFotoProf decides when, or whether, to ask
    // for a file.
    foto.EscolheArquivo = EscolheFoto;
    tenta([&] { foto.SelecionaFoto(); });
    mostraFoto();
}

void TFrmCadProfissionais::FotoCelular()
{
    TFotoProf foto(m_p, Profissional.Codigo(), !Profissional.Cadastro().Pendente());
    foto.RecebeDoCelular = RecebeDoCelular;
    tenta([&] { foto.CapturaPeloCelular(); });
    mostraFoto();
}

void TFrmCadProfissionais::FotoExcluir()
{
    TFotoProf foto(m_p, Profissional.Codigo(), !Profissional.Cadastro().Pendente());
    tenta([&] { foto.ExcluiFoto(); });
    mostraFoto();
}

void TFrmCadProfissionais::Imprime(bool bLista, bool bPDF)
{
    IMensagens& msg = m_p.Mensagens();
    // The list saved as PDF is the one case that skips both checks. Printing the list still needs
    // a saved record and a selected professional, as do both outputs of the single sheet.
    if (!(bLista && bPDF)) {
        if (Profissional.Cadastro().Pendente()) {
            msg.Aviso(s("Salve as alterações antes de imprimir o relatório de profissionais."));
            return;
        }
        if (Profissional.Codigo() <= 0) {
            msg.Aviso(s("Nenhum PROFISSIONAL selecionado."));
            return;
        }
    }
    TFrmDMImpListaFun dm(m_p);
    // The two flags are always opposite: one asks for the single sheet, the other for the list.
    dm.bCadastro = !bLista;
    dm.bRelatorio = bLista;
    dm.iCodFun = Profissional.Codigo();
    if (!bPDF) {
        // A failure without an error text is passed over in silence; only a text in Erro is shown.
        if (!dm.Imprimir(this) && !dm.Erro().isEmpty())
            msg.Aviso(dm.Erro());
        return;
    }
    // The proposed name carries the code for a single sheet, so professional 12 gives
    // "Profissional_12", and has no number for the list.
    const QString caminho = PedeCaminhoPDF ? PedeCaminhoPDF(bLista ? s("Profissional") : s("Profissional_%1").arg(dm.iCodFun)) : QString();
    if (caminho.isEmpty())
        return;
    if (dm.GerarPDF(caminho))
        msg.Informacao(s("Arquivo gerado com sucesso!"), kInformacao);
    else
        msg.Informacao(s("Não foi possível gerar o PDF."), kInformacao);
}

// QDialog sends both Esc and the window's close button here, so this is where Fecha gets its
// chance to keep the window open.
void TFrmCadProfissionais::reject()
{
    // Starts true, so the window can still close if an error keeps Fecha from giving an answer.
    bool fecha = true;
    tenta([&] { fecha = Profissional.Fecha(); });
    if (!fecha)
        return;
    // Released only once closing is certain. Doing it earlier would leave a window that stays open
    // with its camera already released.
    m_aux->Camera().Libera();
    QDialog::reject();
}
