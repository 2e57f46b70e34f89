#include "online/ConectaMYSQL.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "online/Enquetes.h"
#include "online/MensagensZavor.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

TFrmConexaoMYSQL* conexaoMysqlAtual = nullptr;

const QString kTituloCodigo = QStringLiteral("Informe seu Código ZAVOR");

} // namespace

TFrmConexaoMYSQL::TFrmConexaoMYSQL(TDMPrincipal& principal, std::unique_ptr<IServicoFabricante> servico, QObject* parent)
    : QObject(parent), m_p(principal), m_servico(servico ? std::move(servico) : CriaServicoFabricanteMariaDB())
{
    conexaoMysqlAtual = this;
    sLogin = Instalacao::Config(QStringLiteral("Online/Login")).toString().trimmed();
    const int cod = LeCodCli();
    if (cod > 0)
        sCodCliADM = QString::number(cod);
    bProblemas = !m_servico->Conecta(TConexaoOnline::DoPrincipal(m_p));
    PedeCodigo = &TFrmConexaoMYSQL::PedeCodZavor;
}

bool TFrmConexaoMYSQL::PedeCodZavor(QString& sCodigo)
{
    bool ok = false;
    sCodigo = QInputDialog::getText(QApplication::activeWindow(), kTituloCodigo,
                                    QStringLiteral("Informe seu Código ZAVOR. Caso não saiba você pode acessar sua "
                                                   "ÁREA DO CLIENTE ou Entrar em contato com a ZAVOR."),
                                    QLineEdit::Normal, QString(), &ok);
    return ok;
}

namespace {
// The code typed in the box: its decimal text, or empty (told when it was no number).
QString codigoDigitado(TDMPrincipal& p, const std::function<bool(QString&)>& pede)
{
    QString resposta;
    if (!pede || !pede(resposta) || resposta.trimmed().isEmpty())
        return {};
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,9}$"));
    const QString texto = resposta.trimmed();
    if (!numero.match(texto).hasMatch() || texto.toInt() <= 0) {
        p.Mensagens().Aviso(QStringLiteral("Informe apenas números."), kAviso);
        return {};
    }
    const QString codigo = QString::number(texto.toInt());
    TFrmConexaoMYSQL::GuardaCodCli(codigo);
    return codigo;
}
} // namespace

void TFrmConexaoMYSQL::GuardaCodCli(const QString& sCodigo)
{
    GravaCodCli(sCodigo);
    // The main window reads the file at its start; its panel shows the code now.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* painel = w->findChild<QLabel*>(QStringLiteral("PnlCC")))
            painel->setText(QStringLiteral("CC: ") + sCodigo.trimmed());
    bool ok = false;
    const int cod = sCodigo.trimmed().toInt(&ok);
    if (ok && CodCliGuardado)
        CodCliGuardado(cod);
}

QString TFrmConexaoMYSQL::DevolveCodZAVOR(TDMPrincipal& principal, const std::function<bool(QString& sCodigo)>& pede)
{
    const int cod = LeCodCli();
    if (cod > 0)
        return QString::number(cod);
    return codigoDigitado(principal, pede ? pede : std::function<bool(QString&)>(&TFrmConexaoMYSQL::PedeCodZavor));
}

TFrmConexaoMYSQL::~TFrmConexaoMYSQL()
{
    if (conexaoMysqlAtual == this)
        conexaoMysqlAtual = nullptr;
}

TFrmConexaoMYSQL* TFrmConexaoMYSQL::Atual()
{
    return conexaoMysqlAtual;
}

TConexaoOnline TFrmConexaoMYSQL::ConexaoQualidade(const TDMPrincipal& principal)
{
    TConexaoOnline conexao = TConexaoOnline::DoPrincipal(principal);
    QString qualidade = Instalacao::Config(QStringLiteral("Online/MysqlBancoQualidade")).toString().trimmed();
    if (qualidade.isEmpty()) {
        qualidade = conexao.sBanco;
        if (qualidade.endsWith(QLatin1String("_CHATONLINE"), Qt::CaseInsensitive))
            qualidade = qualidade.left(qualidade.size() - 11) + QStringLiteral("_CTRLQUALIDADE");
    }
    conexao.sBanco = qualidade;
    return conexao;
}

int TFrmConexaoMYSQL::LeCodCli()
{
    QFile f(Instalacao::Arquivo(QStringLiteral("CodCli.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const int cod = QString::fromLatin1(f.readAll()).trimmed().toInt(&ok);
    return ok ? cod : -1;
}

void TFrmConexaoMYSQL::GravaCodCli(const QString& sCodigo)
{
    // A failed write is left alone: the code still serves this run.
    QSaveFile f(Instalacao::Arquivo(QStringLiteral("CodCli.txt")));
    if (f.open(QIODevice::WriteOnly) && f.write(sCodigo.trimmed().toLatin1() + "\r\n") >= 0)
        f.commit();
}

bool TFrmConexaoMYSQL::TemMsg(const QString& sLoginOnline)
{
    MensagensZavor::Buffer().clear();
    iQtdMsg = 0;
    if (bProblemas)
        return false;
    const MensagensZavor::TLeitura r = MensagensZavor::Busca(*m_servico, TConexaoOnline::DoPrincipal(m_p), sCodCliADM,
                                                             sLoginOnline, MensagensZavor::Lidas(m_p.DBAUTO()));
    MensagensZavor::Buffer() = r.sBlocos;
    iQtdMsg = r.iQtd;
    return iQtdMsg > 0;
}

void TFrmConexaoMYSQL::MarcaComoLida(int iCodMsg)
{
    if (!bProblemas)
        m_servico->MarcaComoLida(iCodMsg, sCodCliADM, sLogin);
}

bool TFrmConexaoMYSQL::ApagaMSG(int iCodMsg)
{
    return !bProblemas && m_servico->ApagaMensagem(iCodMsg, sCodCliADM, sLogin) > 0;
}

bool TFrmConexaoMYSQL::LeAcessoRemoto(const QString& sLoginOnline)
{
    consentimento = {};
    bool bAchou = false;
    return !bProblemas && m_servico->LeConsentimento(sLoginOnline, sCodCliADM, consentimento, bAchou) && bAchou;
}

bool TFrmConexaoMYSQL::AcessoRemoto(bool bAutoriza, const QString& sNome, const QString& sCPF)
{
    if (sCodCliADM.trimmed().isEmpty())
        sCodCliADM = ObtemCodZavor();
    if (bProblemas || sCodCliADM.trimmed().isEmpty())
        return false;
    const QString data = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    // Only a row that took the consent counts: none matched means nothing was recorded.
    return m_servico->GravaConsentimento(bAutoriza, sLogin, sCodCliADM, sNome, sCPF, data) > 0;
}

QString TFrmConexaoMYSQL::ObtemCodZavor()
{
    return codigoDigitado(m_p, PedeCodigo);
}

bool TFrmConexaoMYSQL::CarregaEnquete(int iCodEqt)
{
    if (bProblemas || !m_servico->Conecta(TConexaoOnline::DoPrincipal(m_p)))
        return false;
    TEnqueteOnline e;
    bool bAchou = false;
    if (!m_servico->LeEnquete(iCodEqt, e, bAchou)) {
        m_p.RegistraLOG(QStringLiteral("ENQUETE"), m_servico->Erro());
        return false;
    }
    try {
        Enquetes::CopiaLocal(m_p, e, bAchou);
    } catch (const std::exception& ex) {
        m_p.RegistraLOG(QStringLiteral("ENQUETE"), QString::fromUtf8(ex.what()));
        return false;
    }
    return true;
}

bool TFrmConexaoMYSQL::MandaRespEnquete(int iCodEqt)
{
    if (!m_servico->Conecta(TConexaoOnline::DoPrincipal(m_p)))
        return false;
    const QList<TRespostaEnquete> respostas = Enquetes::RespostasLocais(m_p.DBAUTO(), iCodEqt);
    const QString data = m_p.DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    const qint64 n = m_servico->MandaRespostas(iCodEqt, sLogin, sCodCliADM, data, respostas);
    if (n < 0)
        m_p.RegistraLOG(QStringLiteral("ENQUETE"), m_servico->Erro());
    return n > 0;
}
