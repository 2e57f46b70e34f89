/*
 * Sends a suggestion or error report to the maker by e-mail, signed with the company's data. On
 * first show the company name and reply address are read from the company record; if either is
 * missing, a panel asks for them, and the message box and send button stay disabled until they are
 * saved. Sending reads the record again, adds the identification lines to the typed text and hands
 * the result to TEmail. A failed send leaves the window open with the text as typed.
 */
#include "online/FrmEnviaSugest.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "ui/Controles.h"
#include "ui/Email.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmEnviaSugest);

namespace {

const QString kEnviado = QStringLiteral(
    "E-mail enviado com sucesso.\r\rATENÇÃO!!!\rAo receber sua mensagem a ZAVOR responderá em no máximo 2 dias úteis.\r"
    "Caso você não receba o retorno da mensagem, entre em contato com a ZAVOR informando o não recebimento.\r"
    "Responderemos as sugestões por e-mail.\rSó retornaremos por telefone se acontecer alguma dúvida em relação ao "
    "aviso ou solicitação.\r\rNota: Possíveis motivos do não recebimento do nosso retorno:\r1 - Apagou o e-mail sem "
    "querer\r2 - O retorno foi identificado como SPAM\r3 - E-mail falhou\r4 - O e-mail informado para retorno está "
    "incorreto no cadastro da empresa");

} // namespace

TFrmEnviaSugest::TFrmEnviaSugest(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmEnviaSugest"));
    setWindowTitle(QStringLiteral("ENVIAR SUGESTÃO/ERRO"));
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* cab = new QFormLayout;
    eTo = cria<QLineEdit>(this, "eTo");
    eTo->setReadOnly(true);
    // The address comes from the installation's settings and cannot be edited here. When the
    // setting is blank, BtnEnviarClick refuses to send.
    eTo->setText(Instalacao::Config(QStringLiteral("Online/EmailSugestao")).toString().trimmed());
    eSubject = cria<QLineEdit>(this, "eSubject");
    eSubject->setReadOnly(true);
    // The program's own file name opens the subject: an executable loja.exe gives "LOJA:
    // Sugestão/Erro".
    eSubject->setText(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toUpper()
                      + QStringLiteral(": Sugestão/Erro"));
    cab->addRow(QStringLiteral("Para: "), eTo);
    cab->addRow(QStringLiteral("Assunto:"), eSubject);
    lay->addLayout(cab);
    auto* grupo = new QGroupBox(QStringLiteral("DIGITE AQUI SUA SUGESTÃO E/OU ERRO ENCONTRADO"), this);
    auto* layGrupo = new QVBoxLayout(grupo);
    Memo1 = cria<QPlainTextEdit>(grupo, "Memo1");
    layGrupo->addWidget(Memo1);
    lay->addWidget(grupo, 1);
    BtnEnviar = cria<QPushButton>(this, "BtnEnviar");
    BtnEnviar->setText(QStringLiteral("ENVIAR"));
    lay->addWidget(BtnEnviar, 0, Qt::AlignRight);
    auto* importante = new QLabel(
        QStringLiteral("IMPORTANTE\nA ZAVOR agradece sua sugestão.\nAs sugestões são avaliadas para todos os clientes do "
                       "setor e podem não ser aceitas.\nA resposta chega em até 48 horas por e-mail.\nA situação pode ser "
                       "acompanhada na área de suporte online.\nNão respondemos sugestões por telefone."),
        this);
    importante->setWordWrap(true);
    lay->addWidget(importante);

    PnlCad = cria<QGroupBox>(this, "PnlCad");
    static_cast<QGroupBox*>(PnlCad)->setTitle(QStringLiteral("PREENCHA OS CAMPOS ABAIXO"));
    auto* layCad = new QFormLayout(PnlCad);
    Edtrazao = cria<QLineEdit>(PnlCad, "Edtrazao");
    Edtrazao->setMaxLength(150);
    EdtEmail = cria<QLineEdit>(PnlCad, "EdtEmail");
    EdtEmail->setMaxLength(150);
    layCad->addRow(QStringLiteral("Razão social: "), Edtrazao);
    layCad->addRow(QStringLiteral("E-mail para resposta: "), EdtEmail);
    auto* botoesCad = new QHBoxLayout;
    BtnEnviarsugest = cria<QPushButton>(PnlCad, "BtnEnviarsugest");
    BtnEnviarsugest->setText(QStringLiteral("Enviar Sugestão"));
    BitBtn1 = cria<QPushButton>(PnlCad, "BitBtn1");
    BitBtn1->setText(QStringLiteral("&Fechar"));
    botoesCad->addWidget(BtnEnviarsugest);
    botoesCad->addWidget(BitBtn1);
    layCad->addRow(botoesCad);
    lay->addWidget(PnlCad);
    PnlCad->hide();

    connect(BtnEnviar, &QPushButton::clicked, this, &TFrmEnviaSugest::BtnEnviarClick);
    connect(BtnEnviarsugest, &QPushButton::clicked, this, &TFrmEnviaSugest::BtnEnviarsugestClick);
    // Leaves the whole window, not just the panel. The controls are put back first because
    // showEvent checks the company data only once, so a later show of the same window would
    // otherwise find them disabled.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        PnlCad->hide();
        habilita(true);
        reject();
    });
    resize(560, 520);
}

void TFrmEnviaSugest::habilita(bool bSim)
{
    BtnEnviar->setEnabled(bSim);
    Memo1->setEnabled(bSim);
}

void TFrmEnviaSugest::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first show checks; when the window is shown again, what was typed in the panel is
    // kept.
    if (m_mostrou)
        return;
    m_mostrou = true;
    m_p.AbreAut();
    const QString razao = m_p.QryAut.Texto(QStringLiteral("CM_RAZ_SOC")).trimmed(),
                  email = m_p.QryAut.Texto(QStringLiteral("CM_MAIL")).trimmed();
    // One missing value is enough to open the panel, and the one already known is filled in: with
    // a name but no address, the user types only the address.
    if (razao.isEmpty() || email.isEmpty()) {
        Edtrazao->setText(razao);
        EdtEmail->setText(email);
        PnlCad->show();
        habilita(false);
    }
}

// Stores both fields in the company record and then frees the message controls. Each refusal or
// failure returns before that, with the panel open and the typed values in place.
void TFrmEnviaSugest::BtnEnviarsugestClick()
{
    if (Edtrazao->text().trimmed().isEmpty()) {
        m_p.Mensagens().Informacao(QStringLiteral("Razão social deve ser preenchida."), kAviso);
        Edtrazao->setFocus();
        return;
    }
    if (EdtEmail->text().trimmed().isEmpty()) {
        m_p.Mensagens().Informacao(QStringLiteral("E-mail deve ser preenchido."), kAviso);
        EdtEmail->setFocus();
        return;
    }
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        QSqlQuery q(m_p.DBAUTO());
        // Without a WHERE the statement sets both columns in every row of TAB_CAD_AUT.
        q.prepare(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_RAZ_SOC = ?, CM_MAIL = ?"));
        q.addBindValue(Edtrazao->text().trimmed());
        q.addBindValue(EdtEmail->text().trimmed());
        // exec() reports failure by returning false, so it is turned into an exception here; this
        // skips Confirma and leads to the catch, which writes the log and tells the user.
        if (!q.exec())
            throw TErroBanco(q.lastError());
        uow.Confirma();
    } catch (const std::exception& ex) {
        m_p.RegistraLOGERRO(QStringLiteral("ERRO"), QString::fromUtf8(ex.what()));
        m_p.Mensagens().Informacao(QStringLiteral("Não foi possível gravar os dados da empresa. Tente novamente."), kAviso);
        return;
    }
    PnlCad->hide();
    habilita(true);
}

void TFrmEnviaSugest::BtnEnviarClick()
{
    // The record is opened again rather than kept from showEvent, since the panel may have written
    // the name and address in between.
    m_p.AbreAut();
    if (eTo->text().trimmed().isEmpty()) {
        m_p.Mensagens().Informacao(QStringLiteral("Só e possível enviar este e-mail se o campo \"PARA\" estiver preenchido"),
                                   QStringLiteral("AVISO"));
        return;
    }
    const QString razao = m_p.QryAut.Texto(QStringLiteral("CM_RAZ_SOC")).trimmed(),
                  email = m_p.QryAut.Texto(QStringLiteral("CM_MAIL")).trimmed();
    if (razao.isEmpty()) {
        m_p.Mensagens().Informacao(QStringLiteral("Preencha a Razão social da autopeça no cadastro antes de enviar uma "
                                                  "sugestão"),
                                   kAviso);
        return;
    }
    if (email.isEmpty()) {
        m_p.Mensagens().Informacao(QStringLiteral("Preencha o E-MAIL da autopeças no cadastro antes de enviar uma sugestão"),
                                   kAviso);
        return;
    }
    // A failed count does not stop the send; the customers line of the mail then says 0.
    int clientes = 0;
    QSqlQuery q(m_p.DBAUTO());
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI")) && q.next())
        clientes = q.value(0).toInt();
    // The identification goes with the text sent; the typed text stays as it was, so that a
    // failed send can be tried again without the lines twice.
    const QString corpo = Memo1->toPlainText() + QStringLiteral("\r\n") + TDMPrincipal::VersaoRotulo() + QStringLiteral("\r\n")
                          + razao + QStringLiteral("\r\n") + email + QStringLiteral("\r\n") + QString::number(clientes)
                          + QStringLiteral("\r\n") + Instalacao::Config(QStringLiteral("Online/Login")).toString();
    // After the typed text, corpo holds one line each for the version label, company name, reply
    // address, number of customers and login. It must be in Memo2 before EnviaEmailInterno is
    // called, as the arguments of that call do not carry the text.
    TEmail& envio = TEmail::De(m_p);
    envio.Memo2 = corpo;
    if (!envio.EnviaEmailInterno(eTo->text().trimmed(), eSubject->text(), QString()))
        return; // the sender said why; the window stays for another try
    // Reached only when the sender returned true; from here on the typed text is no longer needed
    // for another try, so the window can close.
    m_p.Mensagens().Informacao(kEnviado, QStringLiteral("INFORMAÇÃO"));
    accept();
}
