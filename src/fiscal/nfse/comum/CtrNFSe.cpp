#include "fiscal/nfse/comum/CtrNFSe.h"

#include "fiscal/nfse/comum/EmitenteNFSe.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/SenhaInt.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Utf8.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "dfe/core/Estados.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "fiscal/nfse/comum/OrdemRpsZv.h"
#include "ui/Email.h"

#include <QDialog>
#include <QHash>
#include <QSqlRecord>

TCtrNFSe::TCtrNFSe(TDMPrincipal& principal, const TListaNFSe& lista, QWidget* pai) : m_p(principal), m_lista(lista), m_pai(pai)
{
    PedeTexto = EmitenteNFSe::CaixaDeTexto(m_pai);
    AbreConfiguracao = [this] {
        // A family's own settings, or the engine's, where the shop of any municipality may choose
        // the national standard (the national emitter) instead of its city's system.
        const QString sJanela = QString::fromLatin1(m_lista.sJanelaCfg);
        const QString sNacional = QStringLiteral("TFrmCfgNFSeZv");
        if (sJanela != sNacional
            && m_p.Mensagens().Pergunta(s("Deseja configurar a NFS-e pelo Padrão Nacional (emissor nacional da NFS-e), em vez do "
                                          "sistema do município?"),
                                        kPergunta))
            return Janelas::AbreModal(sNacional, m_p, m_pai, {{"padraoNacional", true}});
        return Janelas::AbreModal(sJanela, m_p, m_pai);
    };
}

bool TCtrNFSe::Abertura()
{
    if (!EmitenteNFSe::Confere(m_p, PedeTexto, EmitenteNFSe::TTexto::Lista))
        return false;
    if (Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(m_lista.sTabelaCfg))).toInt() == 0) {
        const int r = AbreConfiguracao ? AbreConfiguracao() : -1;
        if (r != QDialog::Accepted) {
            if (r >= 0)
                m_p.Mensagens().Aviso(s("É necessário configurar a NFS-e antes de utilizá-la."), kAviso);
            return false;
        }
    }
    return true;
}

QString TCtrNFSe::Situacao(const QString& sSitu)
{
    return CodigosRps::kDuasLetras.Texto(sSitu);
}

bool TCtrNFSe::Filtra(const QDate& dIni, const QDate& dFim, const QString& sNumOS, const QString& sNome)
{
    IMensagens& msg = m_p.Mensagens();
    const QString sTabela = QLatin1String(m_lista.sFonte ? m_lista.sFonte : m_lista.sTabela);
    const QString sPrefixo = QLatin1String(m_lista.sPrefixo);
    const QString sColunas = m_lista.sColunas ? QString::fromLatin1(m_lista.sColunas) : QStringLiteral("*");
    QSqlQuery q;
    if (!sNumOS.trimmed().isEmpty()) {
        bool ok = false;
        const int iNum = sNumOS.trimmed().toInt(&ok);
        if (!ok) {
            msg.Aviso(s("Apenas números para pesquisar por OS."), kAviso);
            return false;
        }
        const int os = OrdemRpsZv::CodigoDoNumero(m_p, iNum);
        if (os < 0) {
            msg.Aviso(s("Esse número de OS não foi localizado."), kAviso);
            return false;
        }
        q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT %2 FROM %1 WHERE %3CM_COD_OS = ?").arg(sTabela, sColunas, sPrefixo), {os});
    } else {
        QString sql = QString::fromLatin1(m_lista.bSemDiaEmTodos ? "SELECT %2 FROM %1 WHERE (%3CM_DAT_EMI BETWEEN ? AND ? OR %3CM_DAT_EMI IS NULL)"
                                                                 : "SELECT %2 FROM %1 WHERE %3CM_DAT_EMI BETWEEN ? AND ?")
                          .arg(sTabela, sColunas, sPrefixo);
        // A list on the shop's day: the row keeps the station's clock, whose day may be the one
        // before or after the shop's; the day around is read and what falls out is left below.
        QVariantList valores = {m_lista.bDiaDaLoja ? dIni.addDays(-1) : dIni, m_lista.bDiaDaLoja ? dFim.addDays(1) : dFim};
        if (!sNome.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND %1 LIKE ?").arg(QLatin1String(m_lista.sColunaNome));
            valores << s("%") + sNome.trimmed().toUpper() + s("%");
        }
        sql += QStringLiteral(" ORDER BY %1").arg(QLatin1String(m_lista.sOrdem));
        q = Sql::Consulta(m_p.DBAUTO(), sql, valores);
    }
    // Plain rows: no map per row (a name search per cell); the grid formats only what it paints.
    TLinhasCtrNFSe linhas;
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i)
        linhas.campos << rec.fieldName(i).toUpper();
    linhas.campos << s("Situacao");
    const int iSitu = linhas.Coluna(QString::fromLatin1(m_lista.sColunaSitu));
    // The state's text once per code.
    QHash<QString, QString> textos;
    while (q.next()) {
        QList<QVariant> v;
        v.reserve(n + 1);
        for (int i = 0; i < n; ++i) {
            QVariant x = q.value(i);
            if (x.typeId() == QMetaType::QString) {
                const QString t = x.toString();
                if (!t.isEmpty() && (t.back().isSpace() || t.front().isSpace()))
                    x = t.trimmed();
            }
            v << std::move(x);
        }
        const QString sCodigo = iSitu < 0 ? QString() : v.at(iSitu).toString();
        auto it = textos.constFind(sCodigo);
        if (it == textos.cend())
            it = textos.insert(sCodigo, m_lista.codigos.Texto(sCodigo));
        v << it.value();
        linhas.valores << std::move(v);
    }
    if (m_lista.bDiaDaLoja) {
        diasDaLoja(linhas);
        if (sNumOS.trimmed().isEmpty())
            foraDoPeriodo(linhas, dIni, dFim);
    }
    m_linhas = std::move(linhas);
    return true;
}

void TCtrNFSe::diasDaLoja(TLinhasCtrNFSe& linhas) const
{
    const int iDia = linhas.Coluna(QStringLiteral("CM_DAT_EMI"));
    const int iHora = linhas.Coluna(QStringLiteral("CM_HOR_EMI"));
    if (iDia < 0 || iHora < 0)
        return;
    const QString uf = RelogioFiscal::UFEmpresa(m_p.DBAUTO());
    for (QList<QVariant>& v : linhas.valores) {
        const QDate d = v.at(iDia).toDate();
        const QTime h = QTime::fromString(v.at(iHora).toString().trimmed(), QStringLiteral("hh:mm:ss"));
        if (!d.isValid() || !h.isValid())
            continue;
        const QDateTime estacao(d, h);
        v[iDia] = estacao.toOffsetFromUtc(zvAuxiliar::SegundosDoFuso(zvAuxiliar::FusoFiscal(uf, estacao))).date();
    }
}

void TCtrNFSe::foraDoPeriodo(TLinhasCtrNFSe& linhas, const QDate& dIni, const QDate& dFim)
{
    const int iDia = linhas.Coluna(QStringLiteral("CM_DAT_EMI"));
    if (iDia < 0)
        return;
    // A row without a day is one the list keeps in every period.
    linhas.valores.removeIf([&](const QList<QVariant>& v) {
        const QDate d = v.at(iDia).toDate();
        return d.isValid() && (d < dIni || d > dFim);
    });
}

QVariantMap TLinhasCtrNFSe::Mapa(qsizetype r) const
{
    QVariantMap m;
    if (r < 0 || r >= valores.size())
        return m;
    for (int c = 0; c < campos.size() && c < valores.at(r).size(); ++c)
        m.insert(campos.at(c), valores.at(r).at(c));
    return m;
}

QVariantMap TCtrNFSe::Detalhes(int iCodOs) const
{
    const TOrdemRpsZv o = OrdemRpsZv::Le(m_p, iCodOs);
    if (!o.bExiste)
        return {};
    return {{s("ORIGEM"), s("Ordem de serviço")}, {s("NUMERO"), o.sNumero}, {s("CLIENTE"), o.sCliente},
            {s("VEICULO"), o.sVeiculo},           {s("PLACA"), o.sPlaca},   {s("ENTRADA"), o.dEntrada},
            {s("SAIDA"), o.dSaida}};
}

bool TCtrNFSe::PedeSenha()
{
    const TSenhaInt senha(m_p);
    return m_p.Mensagens().SenhaInt(m_p, senha);
}

bool TCtrNFSe::PedeModoAdm()
{
    return m_p.TemAutorizacao(m_lista.iTelaStatus > 0 ? m_lista.iTelaStatus : kTelaModoAdm) && PedeSenha();
}

bool TCtrNFSe::AlteraStatusNFE(int iCodRps, TSituacaoRps situacao) { return AlteraStatusNFE(iCodRps, m_lista.codigos.Codigo(situacao)); }

bool TCtrNFSe::AlteraStatusNFE(int iCodRps, const QString& sSitu)
{
    IMensagens& msg = m_p.Mensagens();
    if (!PedeModoAdm())
        return false;
    if (iCodRps <= 0) {
        msg.Aviso(s("Nenhuma nota selecionada na grade para alterar a situação."), kAviso);
        return false;
    }
    {
        TUnitOfWork u(m_p.DBAUTO());
        const int n = MudancaRpsNFSe::Muda(
            m_p.DBAUTO(),
            {QLatin1String(m_lista.sTabela), QLatin1String(m_lista.sChave), QLatin1String(m_lista.sColunaSitu), m_lista.codigos}, iCodRps,
            MudancaRpsNFSe::CorrecaoPeloSuporte(sSitu));
        if (n != 1)
            return false;
        m_p.RegistraLOGNFE(s("MODO ADM"), s(m_lista.sLogStatus) + sSitu + s(" CodPK:") + QString::number(iCodRps));
        u.Confirma();
    }
    msg.Informacao(s("Status alterado."), kInformacao);
    return true;
}

QString TCtrNFSe::EnderecoEmail(bool bEmpresa)
{
    if (bEmpresa)
        return Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_MAIL FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString();
    QString sPara;
    if (!PedeTexto || !PedeTexto(s("Informe o e-mail"), s("INFORMAR"), sPara) || sPara.trimmed().isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum e-mail informado."), kAviso);
        return {};
    }
    if (!sPara.contains(QLatin1Char('@'))) {
        m_p.Mensagens().Aviso(s("O e-mail informado está incorreto."), kAviso);
        return {};
    }
    return sPara;
}

bool TCtrNFSe::EnviaLinkEmail(int iCodRps, const QString& sPara)
{
    IMensagens& msg = m_p.Mensagens();
    const QVariantMap l = Linha(iCodRps);
    if (!m_lista.codigos.Eh(l.value(QString::fromLatin1(m_lista.sColunaSitu)).toString(), TSituacaoRps::Emitido)) {
        msg.Aviso(s("Função disponível apenas para NFS-e emitidas."), kAviso);
        return false;
    }
    TEmail& email = TEmail::De(m_p);
    email.Memo1 = QStringList{s("Segue o link para visualização/impressão da NFS-e (Nota fiscal de serviços)"),
                              s("LINK:") + l.value(s("CM_URL_NFSE")).toString().trimmed(), QString(), QString(), QString(),
                              s("Att.")}
                      .join(QLatin1Char('\n'));
    const bool ok = email.EnviaEmailCompleto(sPara, QString(), QString(), s("Nota fiscal de serviço"), {}, false, s("tpNFSe"),
                                             kContaEmailUsuario);
    msg.Aviso(ok ? s("E-mail enviado com sucesso.") : s("Falha no envio de e-mail."), kAviso);
    return ok;
}

QVariantMap TCtrNFSe::Linha(int iCodRps) const
{
    if (iCodRps <= 0)
        return {};
    return Sql::PrimeiraLinha(m_p.DBAUTO(),
                              QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(QLatin1String(m_lista.sTabela), QLatin1String(m_lista.sChave)),
                              {iCodRps});
}
