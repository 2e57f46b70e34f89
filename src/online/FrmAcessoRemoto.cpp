/*
 * Shows the customer's current consent for remote support and records a grant or a revocation
 * through the link to the maker. The constructor builds the controls alone; the first show runs
 * abre(), which connects, reads the consent and reveals the one group that fits it. Both buttons
 * follow the same path: Confere checks the input, a question confirms it, and grava() sends it and
 * closes the window on success. A failed read shows a notice and then closes the window by itself.
 */
#include "online/FrmAcessoRemoto.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "online/ConectaMYSQL.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmAcessoRemoto);

namespace {

// Compared letter for letter in abre(); any other status text, an empty one included, counts as
// not authorized.
const QString kAutorizado = QStringLiteral("AUTORIZADO");

// The 60 minutes stated here are repeated in the question of BntNAutClick, so the two texts must
// change together.
const char* const kTermos =
    "Autorização / Declaração para Acesso Remoto\n\n"
    "Solicito e autorizo o acesso remoto a este computador pela equipe de suporte da ZAVOR.\n"
    "Assumo a responsabilidade por danos que ocorram durante ou após o atendimento, pois o suporte não conhece a "
    "configuração do computador (principalmente o antivírus).\n"
    "Estou ciente de que as solicitações aguardam em fila, na ordem das solicitações dos demais clientes.\n"
    "Estou ciente de que o atendimento pode ser interrompido quando a conexão estiver lenta ou a rede instável.\n"
    "Estou ciente de que a desautorização passa a valer 60 minutos após ser solicitada.\n\n"
    "Condições do serviço: atendimento de segunda a sexta-feira, das 09h00 às 17h00 (horário de Brasília), exceto "
    "feriados; solicitação pelo chat ou por telefone; o computador é controlado a partir de um ponto remoto e o teclado "
    "e o mouse podem ser desativados; o ID da ferramenta de acesso remoto deve ser informado ao suporte; o atendimento "
    "cobre o uso do sistema e não cobre a manutenção do computador, da rede ou de outros programas; os arquivos vistos "
    "durante o atendimento são tratados com sigilo.";

QLineEdit* campo(QWidget* pai, const char* nome, bool bSoLeitura)
{
    auto* e = cria<QLineEdit>(pai, nome);
    e->setReadOnly(bSoLeitura);
    return e;
}

// textEdited is emitted for the user's edits and not for setText, so the handler doesn't call
// itself. setText moves the cursor to the end; putting it back lets a letter be typed in the
// middle of a name.
void maiusculas(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const int c = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(c);
    });
}

// Eleven digits is the length of a CPF without punctuation. The pattern also accepts an empty box,
// so a missing number is caught by Confere and not here. The validator belongs to the edit and
// goes with it.
void soDigitos(QLineEdit* e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setMaxLength(11);
}

} // namespace

TFrmAcessoRemoto::TFrmAcessoRemoto(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmAcessoRemoto"));
    setWindowTitle(QStringLiteral("ACESSO REMOTO"));
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);

    auto* atual = new QGroupBox(QStringLiteral("SITUAÇÃO ATUAL"), this);
    auto* layAtual = new QHBoxLayout(atual);
    EdtsituAtual = campo(atual, "EdtsituAtual", true);
    // Stands until abre() has read the real status, and remains if that read fails.
    EdtsituAtual->setText(QStringLiteral("NÃO AUTORIZADO"));
    EdtNomeAtu = campo(atual, "EdtNomeAtu", true);
    EdtCPFAtu = campo(atual, "EdtCPFAtu", true);
    EdtDataAtu = campo(atual, "EdtDataAtu", true);
    layAtual->addWidget(new QLabel(QStringLiteral("Acesso Remoto"), atual));
    layAtual->addWidget(EdtsituAtual);
    layAtual->addWidget(new QLabel(QStringLiteral(", por"), atual));
    layAtual->addWidget(EdtNomeAtu, 1);
    layAtual->addWidget(new QLabel(QStringLiteral("portador do CPF"), atual));
    layAtual->addWidget(EdtCPFAtu);
    layAtual->addWidget(new QLabel(QStringLiteral(", na data de"), atual));
    layAtual->addWidget(EdtDataAtu);
    lay->addWidget(atual);

    auto* termos = new QGroupBox(QStringLiteral("TERMOS DO ACESSO REMOTO"), this);
    auto* layTermos = new QVBoxLayout(termos);
    Memo1 = cria<QPlainTextEdit>(termos, "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QString::fromUtf8(kTermos));
    layTermos->addWidget(Memo1);
    lay->addWidget(termos, 1);

    GrpAutorizar = cria<QGroupBox>(this, "GrpAutorizar");
    auto* layAut = new QFormLayout(GrpAutorizar);
    EdtNomeAut = campo(GrpAutorizar, "EdtNomeAut", false);
    maiusculas(EdtNomeAut);
    EdtCPFAUT = campo(GrpAutorizar, "EdtCPFAUT", false);
    soDigitos(EdtCPFAUT);
    chkConcordo = cria<QCheckBox>(GrpAutorizar, "chkConcordo");
    chkConcordo->setText(QStringLiteral("Li e concordo com os termos acima citados"));
    btnAut = cria<QPushButton>(GrpAutorizar, "btnAut");
    btnAut->setText(QStringLiteral("Autorizar acesso remoto"));
    layAut->addRow(QStringLiteral("Nome"), EdtNomeAut);
    layAut->addRow(QStringLiteral("CPF"), EdtCPFAUT);
    layAut->addRow(chkConcordo);
    layAut->addRow(btnAut);
    lay->addWidget(GrpAutorizar);

    grpdesautoriza = cria<QGroupBox>(this, "grpdesautoriza");
    auto* layNAut = new QFormLayout(grpdesautoriza);
    EdtNomeNAut = campo(grpdesautoriza, "EdtNomeNAut", false);
    maiusculas(EdtNomeNAut);
    EdtCPFNAut = campo(grpdesautoriza, "EdtCPFNAut", false);
    soDigitos(EdtCPFNAut);
    BntNAut = cria<QPushButton>(grpdesautoriza, "BntNAut");
    BntNAut->setText(QStringLiteral("Desautorizar acesso remoto"));
    layNAut->addRow(QStringLiteral("Nome"), EdtNomeNAut);
    layNAut->addRow(QStringLiteral("CPF"), EdtCPFNAut);
    layNAut->addRow(BntNAut);
    lay->addWidget(grpdesautoriza);
    // Both groups share the layout, and abre() shows one and hides the other according to the
    // status read.
    grpdesautoriza->hide();

    connect(btnAut, &QPushButton::clicked, this, &TFrmAcessoRemoto::btnAutClick);
    connect(BntNAut, &QPushButton::clicked, this, &TFrmAcessoRemoto::BntNAutClick);
    resize(720, 560);
}

// Defined here because the header only forward-declares TFrmConexaoMYSQL, and unique_ptr needs the
// complete type to delete it.
TFrmAcessoRemoto::~TFrmAcessoRemoto() = default;

// The first check that fails decides the notice. Name and CPF need at least five characters after
// trimming: "ANA" is refused and "MARIA" passes. A CPF of "1234" is reported as not informed,
// while "123456" gets as far as the digit check and is reported as incorrect. Being static, it
// needs no window.
QString TFrmAcessoRemoto::Confere(bool bConcordo, const QString& sNome, const QString& sCPF)
{
    if (!bConcordo)
        return QStringLiteral("Necessário ler e concordar(marcando a opção de: Li e concordo) com os termos para acesso "
                              "remoto antes de autorizar.");
    if (sNome.trimmed().size() <= 4)
        return QStringLiteral("O NOME deve ser informado.");
    if (sCPF.trimmed().size() <= 4)
        return QStringLiteral("O CPF deve ser informado.");
    if (!Texto::Cpf(sCPF.trimmed()))
        return QStringLiteral("O CPF informado está incorreto.");
    return {};
}

void TFrmAcessoRemoto::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can be shown more than once, but the consent is read on the first show only. The
    // flag is set before abre(), which may put up a message and so let further events in.
    if (!m_aberta) {
        m_aberta = true;
        abre();
    }
}

void TFrmAcessoRemoto::abre()
{
    bFecha = false;
    QString falha;
    // Creating the link and reading through it may both throw; a standard exception ends in the
    // same notice as a failed connection instead of escaping from the show event.
    try {
        // A link already in place is kept, which lets a caller supply its own before the first
        // show.
        if (!Conexao)
            Conexao = std::make_unique<TFrmConexaoMYSQL>(m_p);
        // Tested before the read, so LeAcessoRemoto is not called on a link that reports problems.
        if (Conexao->bProblemas)
            falha = QStringLiteral("Falha ao conectar com o servidor de dados da ZAVOR. Tente novamente.");
        else if (!Conexao->LeAcessoRemoto(Conexao->sLogin))
            falha = QStringLiteral("Não foi possível acessar seu cadastro online. Tente novamente.");
    } catch (const std::exception&) {
        falha = QStringLiteral("Falha ao conectar com o servidor de dados da ZAVOR. Tente novamente.");
    }
    if (!falha.isEmpty()) {
        m_p.Mensagens().Informacao(falha, kAviso);
        bFecha = true;
        // The window is still being shown at this point, so the closing is left to the event loop,
        // 1.5 seconds later. The timer is bound to this window and is dropped if the window is
        // destroyed first.
        QTimer::singleShot(1500, this, &QDialog::reject);
        return;
    }
    sCodCliAdm = Conexao->sCodCliADM;
    const TConsentimentoOnline& c = Conexao->consentimento;
    const bool autorizado = c.sSituAR == kAutorizado;
    EdtsituAtual->setText(c.sSituAR);
    // The three fields describe whoever made the choice in force: the person who authorized, or
    // otherwise the one who revoked.
    EdtNomeAtu->setText(autorizado ? c.sNomeAut : c.sNomeNAut);
    EdtCPFAtu->setText(autorizado ? c.sCPFAut : c.sCPFNAut);
    EdtDataAtu->setText(autorizado ? c.sDataAut : c.sDataNAut);
    // Exactly one group is visible, so a grant is offered only when none is in force, and a
    // revocation only when one is.
    GrpAutorizar->setVisible(!autorizado);
    grpdesautoriza->setVisible(autorizado);
}

void TFrmAcessoRemoto::btnAutClick()
{
    // Confere trims for its own tests only, which is why the texts are trimmed again when they go
    // to grava().
    const QString aviso = Confere(chkConcordo->isChecked(), EdtNomeAut->text(), EdtCPFAUT->text());
    if (!aviso.isEmpty()) {
        m_p.Mensagens().Informacao(aviso, kAviso);
        return;
    }
    if (!m_p.Mensagens().Pergunta(QStringLiteral("Ao liberar o acesso remoto, esse permanecerá liberado até que se acesse "
                                                 "essa janela e escolha a opção: Desautorizar acesso remoto.\rDeseja "
                                                 "liberar o acesso remoto?")))
        return;
    grava(true, EdtNomeAut->text().trimmed(), EdtCPFAUT->text().trimmed());
}

void TFrmAcessoRemoto::BntNAutClick()
{
    // A revocation has no terms to accept, so the first check is passed with true and the name and
    // CPF rules stay the same as for a grant.
    const QString aviso = Confere(true, EdtNomeNAut->text(), EdtCPFNAut->text());
    if (!aviso.isEmpty()) {
        m_p.Mensagens().Informacao(aviso, kAviso);
        return;
    }
    if (!m_p.Mensagens().Pergunta(QStringLiteral("Deseja desautorizar o acesso remoto?\rA desautorização passa a valer a "
                                                 "partir do próximo acesso remoto, 60 minutos após a desautorização.")))
        return;
    grava(false, EdtNomeNAut->text().trimmed(), EdtCPFNAut->text().trimmed());
}

// Success closes the window, so the status fields needn't be refreshed. On failure it stays open
// with the typed texts in place, ready for another try. A missing link takes the failure path as
// well, because the null test comes before the call.
void TFrmAcessoRemoto::grava(bool bAutoriza, const QString& sNome, const QString& sCPF)
{
    if (Conexao && Conexao->AcessoRemoto(bAutoriza, sNome, sCPF)) {
        m_p.Mensagens().Informacao(bAutoriza ? QStringLiteral("O acesso remoto foi autorizado com sucesso.")
                                             : QStringLiteral("O acesso remoto foi desautorizado com sucesso."),
                                   kAviso);
        accept();
        return;
    }
    m_p.Mensagens().Erro(bAutoriza ? QStringLiteral("NÃO foi possível autorizar o acesso remoto. Tente novamente.")
                                   : QStringLiteral("NÃO foi possível desautorizar o acesso remoto. Tente novamente."),
                         kAviso);
}
