#include "cash/ConfigTEF.h"

#include "devices/TEF.h"
#include "cash/TEFRegistro.h"
#include "devices/TerminalTef.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "core/Codificacao.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantMap>

namespace {
const QString kSalveEmpresaCriarConfigTEF = QString::fromUtf8("Salve as alterações nos DADOS DA EMPRESA antes de criar um terminal.");
const QString kNenhumConfigTEF = QString::fromUtf8("Nenhum terminal selecionado.");
} // namespace

TConfigTEF::TConfigTEF(TDMPrincipal& principal) : m_p(principal) {}

void TConfigTEF::Abre()
{
    QDir().mkpath(Instalacao::Pasta());
    Empresa = {};
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_CFG_TEF, CM_ID_LOJA, CM_IP_TEF, CM_MULT_TEF, "
                                                             "CM_TRACE_TEF FROM TAB_CFG_TEF ORDER BY CM_COD_CFG_TEF"));
    if (q.next()) {
        Empresa.iCod = q.value(0).toInt();
        Empresa.sIdLoja = q.value(1).toString();
        Empresa.sIp = q.value(2).toString();
        Empresa.bMult = q.value(3).toString().trimmed() == QLatin1String("S");
        Empresa.bTrace = q.value(4).toString().trimmed() == QLatin1String("S");
    }
    AbreTerminais();
    AbreBandeiras();
}

void TConfigTEF::AbreTerminais()
{
    Terminais.clear();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_TERM_TEF, CM_ID_TERM, CM_PORTA_PINPAD, CM_VIN_CLO "
                                                             "FROM TAB_TERM_TEF ORDER BY CM_COD_TERM_TEF"));
    while (q.next()) {
        TTerminal t;
        t.iCod = q.value(0).toInt();
        t.sId = q.value(1).toString();
        t.sPorta = q.value(2).toString();
        t.bVinculado = q.value(3).toString().trimmed() == QLatin1String("S");
        Terminais.append(t);
    }
}

void TConfigTEF::AbreBandeiras()
{
    Bandeiras.clear();
    Cartoes.clear();
    QSqlDatabase db = m_p.DBAUTO();
    QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_COD_BND_TEF, CM_TIPO, CM_COD_TEF, CM_DES_CRI, CM_COD_CARD "
                                                   "FROM TAB_BND_TEF ORDER BY CM_COD_BND_TEF"));
    while (q.next()) {
        TBandeira b;
        b.iCod = q.value(0).toInt();
        b.sTipo = q.value(1).toString();
        b.sCodTef = q.value(2).toString();
        b.sDescricao = q.value(3).toString();
        b.iCodCard = q.value(4).isNull() ? -1 : q.value(4).toInt();
        Bandeiras.append(b);
    }
    QSqlQuery c = Sql::Consulta(db, QStringLiteral("SELECT CM_COD_CARD, COALESCE(CM_BND_CARD, '') || ' - ' || "
                                                   "COALESCE(CM_TIP_CARD, '') FROM TAB_CAD_CARD ORDER BY CM_BND_CARD"));
    while (c.next())
        Cartoes.append({c.value(0).toInt(), c.value(1).toString()});
}

bool TConfigTEF::SalvaEmpresa(const TEmpresa& e, bool* bRecusaLoja)
{
    IMensagens& msg = m_p.Mensagens();
    if (bRecusaLoja)
        *bRecusaLoja = false;
    if (e.sIdLoja.trimmed().size() < 8) {
        msg.Aviso(s("O número da loja deve possuir 8 caracteres."), kAviso);
        if (bRecusaLoja)
            *bRecusaLoja = true;
        return false;
    }
    QVariantMap v{{QStringLiteral("LOJA"), e.sIdLoja.trimmed()},
                  {QStringLiteral("IP"), e.sIp.trimmed()},
                  {QStringLiteral("MULT"), e.bMult ? QStringLiteral("S") : QStringLiteral("N")},
                  {QStringLiteral("TRACE"), e.bTrace ? QStringLiteral("S") : QStringLiteral("N")}};
    if (Empresa.iCod < 0) {
        const int iCod = m_p.InsereIncrementa(QStringLiteral("TAB_CFG_TEF"), QStringLiteral("CM_COD_CFG_TEF"),
                                              QStringLiteral("INSERT INTO TAB_CFG_TEF (CM_COD_CFG_TEF, CM_ID_LOJA, CM_IP_TEF, "
                                                             "CM_MULT_TEF, CM_TRACE_TEF) VALUES (:CHAVE, :LOJA, :IP, :MULT, :TRACE)"),
                                              v);
        if (iCod <= 0) {
            msg.Aviso(s("Não foi possível salvar as configurações de TEF. Tente novamente."), kAviso);
            return false;
        }
        Empresa.iCod = iCod;
    } else {
        if (ExecutaComando(m_p.DBAUTO(),
                           QStringLiteral("UPDATE TAB_CFG_TEF SET CM_ID_LOJA = ?, CM_IP_TEF = ?, CM_MULT_TEF = ?, CM_TRACE_TEF = ? "
                                          "WHERE CM_COD_CFG_TEF = ?"),
                           {v.value(QStringLiteral("LOJA")), v.value(QStringLiteral("IP")), v.value(QStringLiteral("MULT")),
                            v.value(QStringLiteral("TRACE")), Empresa.iCod})
            != 1) {
            // Removed at another station meanwhile: nothing was saved.
            msg.Aviso(s("Não foi possível salvar as configurações de TEF. Tente novamente."), kAviso);
            Empresa.iCod = -1;
            return false;
        }
    }
    Empresa.sIdLoja = e.sIdLoja.trimmed();
    Empresa.sIp = e.sIp.trimmed();
    Empresa.bMult = e.bMult;
    Empresa.bTrace = e.bTrace;
    return true;
}

bool TConfigTEF::PodeMexerTerminal(TAcaoTerminal acao)
{
    if (!bEditandoEmpresa)
        return true;
    const QString sAviso = acao == TAcaoTerminal::Criar ? kSalveEmpresaCriarConfigTEF
                           : acao == TAcaoTerminal::Alterar
                               ? s("Salve as alterações nos DADOS DA EMPRESA antes de alterar os dados de um terminal.")
                               : s("Salve as alterações nos DADOS DA EMPRESA antes de apagar um terminal.");
    m_p.Mensagens().Aviso(sAviso, kAviso);
    return false;
}

bool TConfigTEF::SalvaTerminal(TTerminal& t)
{
    IMensagens& msg = m_p.Mensagens();
    if (!PodeMexerTerminal(t.iCod < 0 ? TAcaoTerminal::Criar : TAcaoTerminal::Alterar))
        return false;
    const QString sId = t.sId.trimmed();
    if (sId.size() < 8) {
        msg.Aviso(s("O número do terminal deve possuir 8 caracteres."), kAviso);
        return false;
    }
    // The number names this PC's binding file: never a path.
    if (!std::all_of(sId.cbegin(), sId.cend(), TerminalTef::CaractereDoNumero)) {
        msg.Aviso(s("O número do terminal deve ter apenas letras e números."), kAviso);
        return false;
    }
    const QString sPorta = t.sPorta.trimmed().toUpper();
    if (sPorta.isEmpty()) {
        msg.Aviso(s("A porta do PINPAD deve ser informada."), kAviso);
        return false;
    }
    if (sPorta != QLatin1String("AUTO_USB") && !sPorta.contains(QLatin1String("COM"))) {
        msg.Aviso(s("A porta do PINPAD informada está incorreta. Valores aceitos [AUTO_USB - COM1..COM15 ]."), kAviso);
        return false;
    }
    QSqlDatabase db = m_p.DBAUTO();
    if (Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_TERM_TEF WHERE CM_ID_TERM = ? AND CM_COD_TERM_TEF <> ?"),
                      {sId, t.iCod})
            .toInt()
        > 0) {
        msg.Aviso(s("Esse Número de terminal já foi utilizado. O programa não permite terminais com número repetido."), kAviso);
        return false;
    }
    if (t.iCod < 0) {
        const int iCod = m_p.InsereIncrementa(QStringLiteral("TAB_TERM_TEF"), QStringLiteral("CM_COD_TERM_TEF"),
                                              QStringLiteral("INSERT INTO TAB_TERM_TEF (CM_COD_TERM_TEF, CM_ID_TERM, "
                                                             "CM_PORTA_PINPAD, CM_VIN_CLO) VALUES (:CHAVE, :ID, :PORTA, 'N')"),
                                              {{QStringLiteral("ID"), sId}, {QStringLiteral("PORTA"), sPorta}});
        if (iCod <= 0) {
            msg.Aviso(s("Não foi possível salvar os dados do terminal TEF. Tente novamente."), kAviso);
            return false;
        }
        t.iCod = iCod;
        t.bVinculado = false;
    } else {
        // A bound terminal keeps its id: its binding file carries it, and a changed id would leave
        // the terminal bound with no file anywhere, never to be unbound.
        const QVariant atual = Sql::Primeiro(db, QStringLiteral("SELECT CM_ID_TERM FROM TAB_TERM_TEF WHERE CM_COD_TERM_TEF = ? "
                                                                "AND CM_VIN_CLO = 'S'"),
                                             {t.iCod});
        if (atual.isValid() && atual.toString().trimmed() != sId) {
            msg.Aviso(s("Esse terminal está vinculado a um computador. Desvincule-o antes de alterar o seu número."), kAviso);
            return false;
        }
        if (ExecutaComando(db, QStringLiteral("UPDATE TAB_TERM_TEF SET CM_ID_TERM = ?, CM_PORTA_PINPAD = ? "
                                              "WHERE CM_COD_TERM_TEF = ?"),
                           {sId, sPorta, t.iCod})
            < 1) {
            msg.Aviso(s("Não foi possível salvar os dados do terminal TEF. Tente novamente."), kAviso);
            return false;
        }
    }
    t.sId = sId;
    t.sPorta = sPorta;
    AbreTerminais();
    return true;
}

bool TConfigTEF::terminalDaAcao(int iLinha, TAcaoTerminal acao, TTerminal& t)
{
    if (!PodeMexerTerminal(acao))
        return false;
    if (iLinha < 0 || iLinha >= Terminais.size()) {
        m_p.Mensagens().Aviso(kNenhumConfigTEF, kAviso);
        return false;
    }
    t = Terminais.at(iLinha);
    return true;
}

bool TConfigTEF::Apaga(int iLinha)
{
    IMensagens& msg = m_p.Mensagens();
    TTerminal t;
    if (!terminalDaAcao(iLinha, TAcaoTerminal::Apagar, t))
        return false;
    const QString sVinculado = s("Esse terminal já está vinculado a um computador.") + QLatin1Char('\n') +
                               s("Necessário acessar o computador correspondente e desvincular o terminal antes de apagá-lo.");
    if (t.bVinculado) {
        msg.Aviso(sVinculado, kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja apagar esse terminal?"), kPergunta))
        return false;
    // Taken only while still free: another PC may have bound it meanwhile.
    if (ExecutaComando(m_p.DBAUTO(),
                       QStringLiteral("DELETE FROM TAB_TERM_TEF WHERE CM_COD_TERM_TEF = ? AND COALESCE(CM_VIN_CLO, 'N') <> 'S'"),
                       {t.iCod})
        < 1) {
        AbreTerminais();
        msg.Aviso(sVinculado, kAviso);
        return false;
    }
    AbreTerminais();
    msg.Aviso(s("Terminal apagado com sucesso."), kAviso);
    return true;
}

bool TConfigTEF::Vincula(int iLinha)
{
    IMensagens& msg = m_p.Mensagens();
    TTerminal t;
    if (!terminalDaAcao(iLinha, TAcaoTerminal::Criar, t))
        return false;
    const QString sJaVinculado = s("Esse terminal já está vinculado a um computador.") + QLatin1Char('\n') +
                                 s("Necessário acessar o computador correspondente e desvincular o terminal.");
    if (t.bVinculado) {
        msg.Aviso(sJaVinculado, kAviso);
        return false;
    }
    const QString sArquivo = TerminalTef::ArquivoVinculo(t.sId);
    QFile::remove(sArquivo);
    QDir().mkpath(Instalacao::Pasta());
    {
        QFile f(sArquivo);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(QByteArray::number(t.iCod) + "\r\n");
    }
    if (!TerminalTef::VinculadoAqui(t.sId)) {
        msg.Aviso(s("Não foi possível vincular esse terminal a esse computador."), kAviso);
        return false;
    }
    // Two PCs binding the same terminal at once: the first one takes it.
    if (ExecutaComando(m_p.DBAUTO(),
                       QStringLiteral("UPDATE TAB_TERM_TEF SET CM_VIN_CLO = 'S' WHERE CM_COD_TERM_TEF = ? "
                                      "AND COALESCE(CM_VIN_CLO, 'N') <> 'S'"),
                       {t.iCod})
        < 1) {
        QFile::remove(sArquivo);
        AbreTerminais();
        msg.Aviso(sJaVinculado, kAviso);
        return false;
    }
    AbreTerminais();
    msg.Aviso(s("Terminal vinculado com sucesso a esse computador."), kAviso);
    return true;
}

bool TConfigTEF::Desvincula(int iLinha)
{
    IMensagens& msg = m_p.Mensagens();
    TTerminal t;
    if (!terminalDaAcao(iLinha, TAcaoTerminal::Criar, t))
        return false;
    if (!t.bVinculado) {
        msg.Aviso(s("Esse terminal não está vinculado a nenhum computador."), kAviso);
        return false;
    }
    if (!TerminalTef::VinculadoAqui(t.sId)) {
        msg.Aviso(s("Terminal selecionado não está vinculado a esse computador."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja desvincular o terminal desse computador?"), kPergunta))
        return false;
    QFile::remove(TerminalTef::ArquivoVinculo(t.sId));
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_TERM_TEF SET CM_VIN_CLO = 'N' WHERE CM_COD_TERM_TEF = ?"), {t.iCod});
    AbreTerminais();
    return true;
}

bool TConfigTEF::PodeDesvincular(int iLinha) const
{
    if (iLinha < 0 || iLinha >= Terminais.size())
        return false;
    const TTerminal& t = Terminais.at(iLinha);
    return t.bVinculado && TerminalTef::VinculadoAqui(t.sId);
}

bool TConfigTEF::recusaAcao(int iLinha)
{
    IMensagens& msg = m_p.Mensagens();
    TTerminal t;
    if (!terminalDaAcao(iLinha, TAcaoTerminal::Criar, t))
        return true;
    if (!t.bVinculado) {
        msg.Aviso(s("Esse terminal não está vinculado portanto não pode ser testado."), kAviso);
        return true;
    }
    if (!TerminalTef::VinculadoAqui(t.sId)) {
        msg.Aviso(s("Terminal selecionado não está vinculado a esse computador. Para efetuar o teste acesse o "
                    "computador ao qual esse terminal está vinculado."),
                  kAviso);
        return true;
    }
    return false;
}

bool TConfigTEF::Testa(int iLinha)
{
    if (recusaAcao(iLinha))
        return false;
    IMensagens& msg = m_p.Mensagens();
    const TTerminal& t = Terminais.at(iLinha);
    TFrmTEF tef(m_p);
    tef.sIpSiTef = Codificacao::ParaWindows1252(Empresa.sIp);
    tef.sCodEmpresa = Codificacao::ParaWindows1252(Empresa.sIdLoja);
    tef.sNumTerminal = Codificacao::ParaWindows1252(t.sId);
    // The test never switches the library's trace on.
    tef.sParamentros = Codificacao::ParaWindows1252(QStringLiteral("[PortaPinPad=") + TerminalTef::PortaBiblioteca(t.sPorta) +
                                                    (Empresa.bMult ? QStringLiteral(";MultiplosCupons=1") : QString()) +
                                                    QStringLiteral("]"));
    if (!tef.ConfiguraSiTef()) {
        msg.Aviso(s("Não foi possível configurar o SiTef. Verifique as configurações e tente novamente."), kAviso);
        return false;
    }
    msg.Aviso(s("Comunicação com SiTEF estabelecida. O sistema irá verificar a comunicação com o PINPAD."), kAviso);
    switch (tef.StatusPinPad()) {
    case 1:
        msg.Aviso(s("Comunicação estabelecida com PinPad."), kAviso);
        msg.Aviso(s("Teste de configuração realizado com sucesso."), kAviso);
        return true;
    case 0:
        msg.Aviso(s("PinPad não encontrado"), kAviso);
        return false;
    default:
        msg.Aviso(s("Falha na biblioteca de acesso ao PinPad"), kAviso);
        return false;
    }
}

bool TConfigTEF::TEFAdm(int iLinha)
{
    if (recusaAcao(iLinha))
        return false;
    return TefRegistro::OrdemAdministrativa(m_p, QByteArrayLiteral("0"));
}

void TConfigTEF::SalvaBandeira(int iCodBndTef, int iCodCard)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_BND_TEF SET CM_COD_CARD = ? WHERE CM_COD_BND_TEF = ?"),
                   {iCodCard > 0 ? QVariant(iCodCard) : QVariant(QMetaType(QMetaType::Int)), iCodBndTef});
    for (TBandeira& b : Bandeiras)
        if (b.iCod == iCodBndTef)
            b.iCodCard = iCodCard > 0 ? iCodCard : -1;
}
