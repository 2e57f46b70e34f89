/*
 * Edits one accountant on screen, with m_reg as the record behind the fields. Abre loads m_reg and
 * mostra copies it to the fields; typing switches editing on through estado; leTela copies the
 * fields back before a save, a lookup or a pick. Handlers that change m_reg after typing must
 * therefore call leTela first and mostra afterwards, or typed text is lost. The record's code
 * carries the state of the row: positive for a stored one, 0 for a new one, -1 for a code that was
 * looked up and not found.
 */
#include "books/FrmCadContador.h"

#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "database/Sql.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* editaContador(QWidget* pai, const char* nome, const char* mascara = nullptr)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (mascara)
        e->setInputMask(QString::fromLatin1(mascara));
    return e;
}

} // namespace

TFrmCadContador::TFrmCadContador(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCadContador"));
    setWindowTitle(QStringLiteral("CADASTRO DE CONTADOR"));
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    EdtNome = editaContador(this, "EdtNome");
    EdtNome->setMaxLength(100);
    EdtCpf = editaContador(this, "EdtCpf", "999.999.999-99;_");
    EdtCrc = editaContador(this, "EdtCrc");
    EdtCnpj = editaContador(this, "EdtCnpj");
    EdtCnpj->setInputMask(Texto::MascaraCnpj());
    wwDbedtcepCont = editaContador(this, "wwDbedtcepCont", "99999-999;_");
    ImgPesqCEP = new QPushButton(QStringLiteral("🔍"), this);
    ImgPesqCEP->setObjectName(QStringLiteral("ImgPesqCEP"));
    ImgPesqCEP->setToolTip(QStringLiteral("Pesquisa informações do CEP"));
    EdtEnd = editaContador(this, "EdtEnd");
    EdtNum = editaContador(this, "EdtNum");
    EdtCmpl = editaContador(this, "EdtCmpl");
    EdtBai = editaContador(this, "EdtBai");
    EdtCid = editaContador(this, "EdtCid");
    EdtCid->setReadOnly(true); // picked, never typed: the book needs its IBGE code
    ImgMunicipio = new QPushButton(QStringLiteral("🔍"), this);
    ImgMunicipio->setObjectName(QStringLiteral("ImgMunicipio"));
    ImgMunicipio->setToolTip(QStringLiteral("Selecionar o município"));
    // The "#" place is optional and the "9" places are required, so both "(11)98765-4321" and an
    // eight-digit number with that place left blank fit.
    EdtTel = editaContador(this, "EdtTel", "(99)#9999-9999;_");
    EdtFax = editaContador(this, "EdtFax");
    EdtEmail = editaContador(this, "EdtEmail");
    MemoObs = new QPlainTextEdit(this);
    MemoObs->setObjectName(QStringLiteral("MemoObs"));
    auto* cep = new QHBoxLayout;
    cep->addWidget(wwDbedtcepCont);
    cep->addWidget(ImgPesqCEP);
    f->addRow(QStringLiteral("Nome"), EdtNome);
    f->addRow(QStringLiteral("CPF"), EdtCpf);
    f->addRow(QStringLiteral("CRC"), EdtCrc);
    f->addRow(QStringLiteral("CNPJ"), EdtCnpj);
    f->addRow(QStringLiteral("CEP"), cep);
    f->addRow(QStringLiteral("Endereço"), EdtEnd);
    f->addRow(QStringLiteral("Número"), EdtNum);
    f->addRow(QStringLiteral("Complemento"), EdtCmpl);
    f->addRow(QStringLiteral("Bairro"), EdtBai);
    auto* mun = new QHBoxLayout;
    mun->addWidget(EdtCid);
    mun->addWidget(ImgMunicipio);
    f->addRow(QStringLiteral("Município"), mun);
    f->addRow(QStringLiteral("Telefone"), EdtTel);
    f->addRow(QStringLiteral("Fax"), EdtFax);
    f->addRow(QStringLiteral("E-mail"), EdtEmail);
    f->addRow(QStringLiteral("Observações"), MemoObs);
    lay->addLayout(f);
    auto* b = new QHBoxLayout;
    const auto botao = [this, b](const char* nome, const char* texto, const char* dica) {
        auto* p = new QPushButton(QString::fromUtf8(texto), this);
        p->setObjectName(QString::fromLatin1(nome));
        p->setToolTip(QString::fromLatin1(dica));
        b->addWidget(p);
        return p;
    };
    BtnNovo = botao("BtnNovo", "Novo", "F6");
    BtnPrimeiro = botao("BtnPrimeiro", "Primeiro", "F2");
    BtnUltimo = botao("BtnUltimo", "Último", "F3");
    BtnAnterior = botao("BtnAnterior", "Anterior", "F4");
    BtnProximo = botao("BtnProximo", "Próximo", "F5");
    BtnCancelar = botao("BtnCancelar", "Cancelar", "F8");
    BtnSalvar = botao("BtnSalvar", "Salvar", "F7");
    lay->addLayout(b);
    connect(BtnNovo, &QPushButton::clicked, this, [this] { BtnNovoClick(); });
    connect(BtnSalvar, &QPushButton::clicked, this, [this] { BtnSalvarClick(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { BtnCancelarClick(); });
    connect(BtnPrimeiro, &QPushButton::clicked, this, [this] { BtnPrimeiroClick(); });
    connect(BtnUltimo, &QPushButton::clicked, this, [this] { BtnUltimoClick(); });
    connect(BtnAnterior, &QPushButton::clicked, this, [this] { BtnAnteriorClick(); });
    connect(BtnProximo, &QPushButton::clicked, this, [this] { BtnProximoClick(); });
    connect(ImgPesqCEP, &QPushButton::clicked, this, [this] { ImgPesqCEPClick(); });
    connect(ImgMunicipio, &QPushButton::clicked, this, [this] { ImgMunicipioClick(); });
    // With an input mask, Qt emits returnPressed only for acceptable input, so Return starts the
    // lookup once all eight digits are there; the button also accepts a partly filled code.
    connect(wwDbedtcepCont, &QLineEdit::returnPressed, this, [this] { ImgPesqCEPClick(); });
    // This has to come after the last QLineEdit is created, since findChildren sees just the
    // children that exist now. textEdited fires for typing and not for setText.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, [this] { if (!m_bMostrando) estado(true); });
    // Unlike textEdited, textChanged also fires when mostra calls setPlainText. Without the
    // m_bMostrando test, merely showing another record's notes would switch editing on.
    connect(MemoObs, &QPlainTextEdit::textChanged, this, [this] { if (!m_bMostrando) estado(true); });
    estado(false);
}

// Navigation and "Novo" are off while editing, so moving to another record can't replace unsaved
// typing. The function keys obey the same rule, because keyPressEvent asks the buttons whether
// they are enabled. The two lookup buttons stay usable in both states and switch editing on
// themselves.
void TFrmCadContador::estado(bool bEditando)
{
    m_bEditando = bEditando;
    for (QPushButton* p : {BtnNovo, BtnPrimeiro, BtnUltimo, BtnAnterior, BtnProximo})
        p->setEnabled(!bEditando);
    BtnSalvar->setEnabled(bEditando);
    BtnCancelar->setEnabled(bEditando);
}

void TFrmCadContador::mostra()
{
    m_bMostrando = true;
    EdtNome->setText(m_reg.sNome);
    EdtCpf->setText(m_reg.sCpf);
    EdtCrc->setText(m_reg.sCrc);
    EdtCnpj->setText(m_reg.sCnpj);
    wwDbedtcepCont->setText(m_reg.sCep);
    EdtEnd->setText(m_reg.sEnd);
    EdtNum->setText(m_reg.sNum);
    EdtCmpl->setText(m_reg.sCmpl);
    EdtBai->setText(m_reg.sBai);
    EdtCid->setText(m_reg.sCid);
    EdtTel->setText(m_reg.sTel);
    EdtFax->setText(m_reg.sFax);
    EdtEmail->setText(m_reg.sEmail);
    MemoObs->setPlainText(m_reg.sObs);
    m_bMostrando = false;
}

// The city is left out because it is read-only on screen and belongs with sCodMun, which has no
// field at all; both change together in ImgMunicipioClick. The code, the mark and the two dates
// also keep the values they were loaded with.
void TFrmCadContador::leTela()
{
    m_reg.sNome = EdtNome->text();
    m_reg.sCpf = EdtCpf->text();
    m_reg.sCrc = EdtCrc->text();
    m_reg.sCnpj = EdtCnpj->text();
    m_reg.sCep = wwDbedtcepCont->text();
    m_reg.sEnd = EdtEnd->text();
    m_reg.sNum = EdtNum->text();
    m_reg.sCmpl = EdtCmpl->text();
    m_reg.sBai = EdtBai->text();
    m_reg.sTel = EdtTel->text();
    m_reg.sFax = EdtFax->text();
    m_reg.sEmail = EdtEmail->text();
    m_reg.sObs = MemoObs->toPlainText();
}

// Ends in one of three states: a found code is shown without editing, a positive code with no row
// gives an empty form without editing, and 0 or less starts a new row in editing.
void TFrmCadContador::Abre(int iCodigo)
{
    m_reg = Contador::TContador();
    if (iCodigo > 0 && Contador::Le(m_p.DBAUTO(), iCodigo, m_reg)) {
        mostra();
        estado(false);
        return;
    }
    // Le leaves m_reg untouched when it finds nothing, so it is still the blank record made above.
    // The -1 tells this case from a new row; both saving paths turn it into 0, so that typing over
    // the empty form inserts a row with a key of its own.
    m_reg.iCodigo = iCodigo > 0 ? -1 : 0;
    mostra();
    if (iCodigo <= 0)
        BtnNovoClick();
    else
        estado(false);
}

void TFrmCadContador::BtnNovoClick()
{
    m_reg = Contador::TContador();
    mostra();
    estado(true);
    EdtNome->setFocus();
}

bool TFrmCadContador::BtnSalvarClick()
{
    if (!m_bEditando)
        return false;
    leTela();
    if (m_reg.sNome.trimmed().isEmpty()) {
        m_p.Mensagens().Aviso(QStringLiteral("Necessário preencher o NOME do contador."), kAviso);
        EdtNome->setFocus();
        return false;
    }
    QString erro;
    if (m_reg.iCodigo < 0)
        m_reg.iCodigo = 0;
    // On failure editing stays on and the fields keep what was typed, so the user can try again.
    if (Contador::Salva(m_p, m_reg, &erro) < 0) {
        m_p.Mensagens().Aviso(QStringLiteral("Não foi possível salvar o registro. Tente novamente"), kAviso);
        return false;
    }
    // Salva has normalised m_reg, so showing it again puts the stored forms on screen, such as the
    // name in capitals.
    mostra();
    estado(false);
    return true;
}

// Reading the row again drops what was typed. For a record not yet saved, Abre goes through
// BtnNovoClick and switches editing on, so estado(false) must come after it.
void TFrmCadContador::BtnCancelarClick()
{
    Abre(m_reg.iCodigo);
    estado(false);
}

void TFrmCadContador::BtnPrimeiroClick()
{
    Abre(1);
    // Abre enables all the navigation buttons through estado, so the ones with nowhere to go are
    // disabled after it, here and in the other three navigation handlers.
    BtnAnterior->setEnabled(false);
    BtnPrimeiro->setEnabled(false);
}

void TFrmCadContador::BtnUltimoClick()
{
    Abre(Contador::MaiorCodigo(m_p.DBAUTO()));
    BtnProximo->setEnabled(false);
    BtnUltimo->setEnabled(false);
}

void TFrmCadContador::BtnAnteriorClick()
{
    // From code 3 this opens 2 and leaves both buttons on; from 2 it opens 1 and turns them off.
    const int cod = (m_reg.iCodigo > 0 ? m_reg.iCodigo : 1) - 1;
    Abre(cod > 0 ? cod : -1);
    if (cod <= 1) {
        BtnAnterior->setEnabled(false);
        BtnPrimeiro->setEnabled(false);
    }
}

void TFrmCadContador::BtnProximoClick()
{
    const int cod = (m_reg.iCodigo > 0 ? m_reg.iCodigo : 0) + 1;
    Abre(cod);
    // The highest code is asked for again at each step, so a row added at another station
    // meanwhile can still be reached. With 5 as the highest, going from 4 to 5 turns both buttons
    // off.
    if (cod >= Contador::MaiorCodigo(m_p.DBAUTO())) {
        BtnProximo->setEnabled(false);
        BtnUltimo->setEnabled(false);
    }
}

void TFrmCadContador::ImgPesqCEPClick()
{
    leTela();
    // The lookup works on a copy, so a refused or failed one changes neither m_reg nor the fields.
    // Focus then returns to the postal code, selected for retyping.
    Contador::TContador c = m_reg;
    if (!Contador::PesquisaCep(m_p, m_p.Mensagens(), c)) {
        wwDbedtcepCont->setFocus();
        wwDbedtcepCont->selectAll();
        return;
    }
    m_reg = c;
    mostra();
    estado(true);
    // The lookup gives no house number, so that is the next thing to type.
    EdtNum->setFocus();
    EdtNum->selectAll();
}

void TFrmCadContador::ImgMunicipioClick()
{
    // The state the company is in comes first; the picker changes it.
    const QString sUF = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_UF FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"))
                            .toString()
                            .trimmed();
    const std::optional<TMunicipio> municipio =
        Janelas::AbreEscolha(QStringLiteral("TFrmSelMunicipio"), m_p, this, {{"sUF", sUF}}).Escolha<TMunicipio>();
    if (!municipio)
        return;
    // Typed text is collected only once a municipality was picked, and before mostra rewrites
    // every field from m_reg.
    leTela();
    m_reg.sCid = municipio->nome;
    m_reg.sCodMun = municipio->ibge;
    mostra();
    estado(true);
}

void TFrmCadContador::keyPressEvent(QKeyEvent* e)
{
    QPushButton* b = nullptr;
    switch (e->key()) {
    case Qt::Key_F2: b = BtnPrimeiro; break;
    case Qt::Key_F3: b = BtnUltimo; break;
    case Qt::Key_F4: b = BtnAnterior; break;
    case Qt::Key_F5: b = BtnProximo; break;
    case Qt::Key_F6: b = BtnNovo; break;
    case Qt::Key_F7: b = BtnSalvar; break;
    case Qt::Key_F8: b = BtnCancelar; break;
    default: break;
    }
    // A function key whose button is disabled falls through to QDialog like any other key.
    if (b && b->isEnabled())
        b->click();
    else
        QDialog::keyPressEvent(e);
}

void TFrmCadContador::closeEvent(QCloseEvent* e)
{
    if (m_bEditando) {
        if (m_p.Mensagens().Pergunta(QStringLiteral("Os dados do cadastro foram alterados. Deseja salvá-los?"), kPergunta)) {
            // Saved without the name's check of "Salvar"; a refused save keeps the window open.
            leTela();
            if (m_reg.iCodigo < 0)
                m_reg.iCodigo = 0;
            if (Contador::Salva(m_p, m_reg) < 0) {
                e->ignore();
                return;
            }
        }
        // Reached after a successful save and after a "no", which drops the changes. With editing
        // off, a further close does not ask again.
        estado(false);
    }
    QDialog::closeEvent(e);
}
