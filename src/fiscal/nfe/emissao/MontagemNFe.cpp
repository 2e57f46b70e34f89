#include "fiscal/nfe/emissao/MontagemNFe.h"

#include "core/Calendario.h"
#include "core/Instalacao.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"
#include "context/DMPrincipal.h"

#include <QSqlField>
#include <QSqlQuery>

#include <utility>

// ---- the rows --------------------------------------------------------------------------------

TLinhaMontagemNFe TLinhaMontagemNFe::Le(const QSqlDatabase& db, const QString& sTabela, const QString& sql,
                                        const QVariantList& valores)
{
    QSqlQuery q = Sql::Consulta(db, sql, valores);
    return q.next() ? TLinhaMontagemNFe(q.record(), sTabela) : TLinhaMontagemNFe(QSqlRecord(), sTabela);
}

std::vector<TLinhaMontagemNFe> TLinhaMontagemNFe::LeTodas(const QSqlDatabase& db, const QString& sTabela,
                                                          const QString& sql, const QVariantList& valores)
{
    std::vector<TLinhaMontagemNFe> r;
    QSqlQuery q = Sql::Consulta(db, sql, valores);
    while (q.next()) {
        r.emplace_back(q.record(), sTabela);
        if (r.size() > 1)
            r.back().m_indices = r.front().m_indices;
        else
            r.front().indice("");
    }
    return r;
}

int TLinhaMontagemNFe::indice(const char* sColuna) const
{
    if (!m_indices) {
        auto h = std::make_shared<QHash<QByteArray, int>>();
        h->reserve(m_rec.count());
        for (int i = 0; i < m_rec.count(); ++i) {
            const QByteArray nome = m_rec.fieldName(i).toLatin1();
            if (!h->contains(nome))
                h->insert(nome, i);
        }
        m_indices = std::move(h);
    }
    const auto it = m_indices->constFind(QByteArray::fromRawData(sColuna, static_cast<qsizetype>(qstrlen(sColuna))));
    // A name written otherwise than the database gives it is found as the record finds it.
    return it != m_indices->constEnd() ? *it : m_rec.indexOf(QString::fromLatin1(sColuna));
}

QVariant TLinhaMontagemNFe::Valor(const char* sColuna) const
{
    if (m_rec.isEmpty())
        return {};
    const int i = indice(sColuna);
    if (i < 0)
        throw EZvNFeException(s("A coluna %1 não existe em %2.").arg(QString::fromLatin1(sColuna), m_tabela));
    return m_rec.value(i);
}

QString TLinhaMontagemNFe::Texto(const char* sColuna) const
{
    const QVariant v = Valor(sColuna);
    return v.isNull() ? QString() : v.toString();
}

bool TLinhaMontagemNFe::Inteiro(const char* sColuna, qint64& v) const
{
    v = 0;
    const QVariant valor = Valor(sColuna);
    if (valor.isNull() || !valor.isValid())
        return false;
    switch (valor.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        v = valor.toLongLong();
        return true;
    case QMetaType::Double: {
        // A whole number kept in a NUMERIC column (CM_NUM_NF).
        const double d = valor.toDouble();
        if (d != static_cast<double>(static_cast<qint64>(d)))
            return false;
        v = static_cast<qint64>(d);
        return true;
    }
    default: {
        bool ok = false;
        v = valor.toString().trimmed().toLongLong(&ok);
        if (!ok)
            v = 0;
        return ok;
    }
    }
}

int TLinhaMontagemNFe::Codigo(const char* sColuna, int iPadrao) const
{
    qint64 v = 0;
    return Inteiro(sColuna, v) ? static_cast<int>(v) : iPadrao;
}

int TLinhaMontagemNFe::Obrigatorio(const char* sColuna, const QString& sDescricao) const
{
    qint64 v = 0;
    if (!Inteiro(sColuna, v))
        throw EZvNFeException(s("%1 inválido(a): \"%2\" não é um número.").arg(sDescricao, Texto(sColuna)));
    return static_cast<int>(v);
}

TDecimal4 TLinhaMontagemNFe::Dinheiro4(const char* sColuna) const { return TMontagemNFe::Dec4(Centavos(sColuna)); }

TDecimal4 TLinhaMontagemNFe::Decimal(const char* sColuna) const
{
    const QVariant v = Valor(sColuna);
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType().id() == QMetaType::QString) {
        TDecimal4 d;
        TDecimal4::DeTexto(v.toString().trimmed(), d);
        return d;
    }
    return TDecimal4::DeDouble(v.toDouble());
}

// ---- the assembly ----------------------------------------------------------------------------

QString TMontagemNFe::Limpo(const QString& texto) { return Texto::LimpaString(texto); }
QString TMontagemNFe::SemBrancos(const QString& texto) { return Texto::LimpaVazio(texto); }

QString TMontagemNFe::DescricaoPagamento(const TLinhaMontagemNFe& pgt)
{
    const QString sDescricao = pgt.Aparado("CM_DES_PGT");
    return sDescricao.size() >= 2 ? sDescricao.left(60) : QStringLiteral("Outros");
}

TMontagemNFe::TMontagemNFe(TFrmNovoModuloNFE& modulo, int iCodCabNFE, TModoEnvioNFe modo)
    : m_modulo(modulo), m_db(modulo.Principal().DBAUTO()), m_iCodCab(iCodCabNFE), m_modo(modo)
{
}

bool TMontagemNFe::homologacao() const { return m_modulo.Controles.rgTipoAmb != 0; }

// CEST and the interstate totals are in force from the calendar's day on (the computer's date, as
// the shop's programs always read it).
bool TMontagemNFe::EmVigorHoje(const QString& sRegra)
{
    return Calendario::EmVigor(sRegra, QStringLiteral("NFe"), DataAtual ? DataAtual() : QDate::currentDate());
}

void TMontagemNFe::Monta()
{
    abre();
    reiniciaMotor();
    ide();
    referencias();
    emitente();
    destinatario();
    locais();
    itens();
    total();
    TributosExtintos(m_db, m_cab.Data("CM_DAT_EMI"), *m_nfe, m_itens);
    ImpostosReforma(m_db, m_iCodCab, m_itens, m_cab.Data("CM_DAT_EMI"), *m_nfe);
    transporte();
    cobranca();
    pagamento();
    informacoes();
    ResponsavelTecnico(*m_nfe, m_emp.Aparado("CM_UF"), m_cab.Data("CM_DAT_EMI"), homologacao());
    gera();
}

void TMontagemNFe::ResponsavelTecnico(TNFe& nfe, const QString& sUFEmitente, const QDate& dia, bool bHomologacao)
{
    const auto config = [](const char* chave) {
        return Instalacao::Config(QStringLiteral("ResponsavelTecnico/") + QLatin1String(chave)).toString().trimmed();
    };
    TInfRespTec& r = nfe.infRespTec;
    r = TInfRespTec();
    QString cnpj = Texto::NumeroCnpjCpf(config("CNPJ"));
    const QString contato = config("Contato"), email = config("Email"), fone = zvAuxiliar::SomenteDigitos(config("Fone"));
    const bool bSecao = !cnpj.isEmpty() || !contato.isEmpty() || !email.isEmpty() || !config("Fone").isEmpty();
    if (cnpj.isEmpty())
        cnpj = Texto::NumeroCnpjCpf(Instalacao::Config(QStringLiteral("SAT/CNPJSoftwareHouse")).toString());
    // A section filled in with a field the group cannot carry is told by that field: never written
    // into every note, never dropped without a word.
    if (bSecao) {
        const auto recusa = [](const char* campo, const QString& porque, const QString& valor) {
            throw EZvNFeException(s("O campo %1 do responsável técnico (seção [ResponsavelTecnico] do Instalacao.ini) %2: \"%3\". "
                                    "Corrija-o e emita de novo.")
                                      .arg(QLatin1String(campo), porque, valor));
        };
        if (!Texto::Cnpj(cnpj))
            recusa("CNPJ", cnpj.isEmpty() ? s("não foi informado") : s("não é um CNPJ válido (confira os dígitos verificadores)"),
                   config("CNPJ"));
        if (contato.size() < 2)
            recusa("Contato", s("deve ter ao menos 2 caracteres"), contato);
        const qsizetype arroba = email.indexOf(QLatin1Char('@'));
        if (email.size() < 6 || arroba < 1 || arroba != email.lastIndexOf(QLatin1Char('@')) || arroba == email.size() - 1
            || email.contains(QLatin1Char(' ')))
            recusa("Email", s("não é um endereço de e-mail"), email);
        if (fone.size() < 6 || fone.size() > 14)
            recusa("Fone", s("deve ter de 6 a 14 algarismos"), config("Fone"));
    }
    const bool completo = bSecao;
    if (completo) {
        r.CNPJ = cnpj;
        r.xContato = contato.left(60);
        r.email = email.left(60);
        r.fone = fone.left(14);
        const QString id = config("IdCSRT");
        const QString csrt = Instalacao::Segredo(QStringLiteral("ResponsavelTecnico/CSRT"));
        if (!id.isEmpty() && !csrt.isEmpty()) {
            r.idCSRT = id.rightJustified(2, QLatin1Char('0'));
            r.CSRT = csrt;
        }
        return;
    }
    // tpAmb 2 is homologation, 1 production.
    const QStringList ufs = Calendario::Valor(QStringLiteral("nfe.resptec.ufs"), QStringLiteral("*"), dia,
                                              Calendario::Ambiente(bHomologacao ? 2 : 1))
                                .split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (ufs.contains(sUFEmitente.trimmed().toUpper()))
        throw EZvNFeException(s("A SEFAZ de %1 recusa a NF-e e a NFC-e sem o responsável técnico pelo programa emissor "
                                "(rejeição 972). Informe na seção [ResponsavelTecnico] do Instalacao.ini o CNPJ, o Contato, "
                                "o Email e o Fone do fabricante do programa, e emita de novo.")
                                  .arg(sUFEmitente.trimmed().toUpper()));
}

// A1: the header and what every group reads beside it.
void TMontagemNFe::abre()
{
    TLinhasNFe l = LeLinhas(m_db, m_iCodCab, QStringLiteral("NF-e"));
    m_cab = std::move(l.cab);
    m_emp = std::move(l.emp);
    m_cfg = std::move(l.cfg);
    m_itens = std::move(l.itens);
    m_pgts = std::move(l.pgts);
}

TMontagemNFe::TLinhasNFe TMontagemNFe::LeLinhas(const QSqlDatabase& db, int iCodCab, const QString& sDocumento)
{
    TLinhasNFe l;
    l.cab = TLinhaMontagemNFe::Le(db, QStringLiteral("TAB_CAB_DANFE"),
                                  QStringLiteral("SELECT * FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCodCab});
    if (!l.cab.Existe())
        throw EZvNFeException(s("A %1 %2 não foi encontrada.").arg(sDocumento).arg(iCodCab));
    l.emp = TLinhaMontagemNFe::Le(db, QStringLiteral("TAB_CAD_AUT"),
                                  QStringLiteral("SELECT FIRST 1 * FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"), {});
    if (!l.emp.Existe())
        throw EZvNFeException(s("Os dados da empresa não foram cadastrados."));
    l.cfg = TLinhaMontagemNFe::Le(db, QStringLiteral("TAB_NFE_CFG"),
                                  QStringLiteral("SELECT FIRST 1 * FROM TAB_NFE_CFG ORDER BY CM_COD_CFG"), {});
    if (!l.cfg.Existe())
        throw EZvNFeException(s("A configuração da NF-e não foi cadastrada."));
    l.itens = TLinhaMontagemNFe::LeTodas(
        db, QStringLiteral("TAB_ITEM_DANFE"),
        // With the product's codes: its GTIN may be kept only in its register.
        QStringLiteral("SELECT i.*, p.CM_COD_EAN AS PROD_GTIN, p.CM_COD_BAR AS PROD_BARRAS FROM TAB_ITEM_DANFE i "
                       "LEFT JOIN TAB_CAD_PROD p ON p.CM_COD_EST = i.CM_COD_EST "
                       "WHERE i.CM_COD_DANFE = ? ORDER BY i.CM_COD_ITE_DANFE"),
        {iCodCab});
    l.pgts = TLinhaMontagemNFe::LeTodas(
        db, QStringLiteral("TAB_PGTS_NFE"),
        QStringLiteral("SELECT * FROM TAB_PGTS_NFE WHERE CM_COD_DANFE = ? ORDER BY CM_COD_PGT_NFE"), {iCodCab});
    return l;
}

// A2: one new document of model 55 in layout 4.00, the only one the engine writes.
void TMontagemNFe::reiniciaMotor()
{
    m_nota = &NovoDocumento(m_modulo, false);
    m_nfe = &m_nota->NFe();
}

NotaFiscal& TMontagemNFe::NovoDocumento(TFrmNovoModuloNFE& modulo, bool bNFCe)
{
    TZvNFe& motor = modulo.ZvNFe1();
    motor.NotasFiscais().Clear();
    motor.Configuracoes().Geral().SetModeloDF(bNFCe ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe);
    motor.Configuracoes().Geral().SetVersaoDF(TpcnVersaoDF::ve400);
    modulo.Controles.cbModeloDF = bNFCe ? 1 : 0;
    modulo.Controles.cbVersaoDF = 3;
    NotaFiscal& nota = motor.NotasFiscais().Add();
    nota.NFe().infNFe.Versao = 4.00;
    return nota;
}

// A13: the engine writes the XML; the module keeps its text and the key.
void TMontagemNFe::gera()
{
    const QByteArray xml = m_nota->GerarXML();
    // The text as written, entities and all: what is stored is what will be signed.
    m_modulo.MemoEnvio = QString::fromUtf8(xml);
    m_modulo.sChaveNFE = zvAuxiliar::CaracteresDaChave(m_nfe->infNFe.ID);
    if (m_modulo.sChaveNFE.isEmpty())
        throw EZvNFeException(s("Não foi possível gerar a chave de acesso da NF-e: %1").arg(m_nota->Alertas()));
    // The header is not written here: a preview and a send store the key with their XML, in
    // their own unit of work (a failure before that leaves the header as it was).
}

void TFrmNovoModuloNFE::MontaNFE(int iCodCabNFE, TModoEnvioNFe modo)
{
    TMontagemNFe(*this, iCodCabNFE, modo).Monta();
}
