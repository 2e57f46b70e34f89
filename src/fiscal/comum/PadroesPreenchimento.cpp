#include "fiscal/comum/PadroesPreenchimento.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

const char* const kGruposPadrao[] = {"PIS", "PISST", "COFINS", "COFINSST"};
// How the messages name each group.
const char* const kNomesGruposPadrao[] = {"PIS", "PIS ST", "COFINS", "COFINS ST"};

// The ICMS situations an NFC-e and a CF-e may carry.
const QStringList& situacoesNFCePadrao()
{
    static const QStringList l = {"102", "300", "500", "900", "00", "20", "40", "41", "60"};
    return l;
}
const QStringList& situacoesSATPadrao()
{
    static const QStringList l = {"102", "300", "500", "900", "00", "20", "40", "41", "50", "60", "90"};
    return l;
}

bool soDigitosPadrao(const QString& t)
{
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !t.isEmpty();
}

} // namespace

QString TPadroesPreenchimento::NaoCalcular() { return s("Não calcular"); }
QString TPadroesPreenchimento::NaoInformar() { return s("Não informar"); }

QStringList TPadroesPreenchimento::Modos(TPadraoPreenchimento::Grupo grupo) const
{
    const bool st = grupo == TPadraoPreenchimento::PISST || grupo == TPadraoPreenchimento::COFINSST;
    return {kPercentual, kValor, st && m_tipo == TTipoPadrao::SAT ? NaoInformar() : NaoCalcular()};
}

bool TPadroesPreenchimento::MostraPercentual(const QString& modo)
{
    return modo != kValor && modo != NaoCalcular() && modo != NaoInformar();
}

bool TPadroesPreenchimento::MostraValor(const QString& modo) { return modo == kValor; }

const TPadroesPreenchimento::TItens& TPadroesPreenchimento::Origens()
{
    static const TItens origens = {
        {"0", s("0 - Nacional, exceto as indicadas nos códigos 3 a 5")},
        {"1", s("1 - Estrangeira - Importação direta, exceto a indicada no código 6")},
        {"2", s("2 - Estrangeira - Adquirida no mercado interno, exceto a indicada no código 7 ")},
        {"3", s("3 - Nacional - Mercadoria ou bem com conteúdo importação superior a 40%")},
        {"4", s("4 - Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos "
                "de que tratam as legislações citadas nos ajustes")},
        {"5", s("5 - Nacional - Mercadoria ou bem com conteúdo importação inferior a 40%")},
        {"6", s("6 - Estrangeira - Importação direta, sem similar nacional, constante em lista da CAMEX")},
        {"7", s("7 - Estrangeira - Adquirida no mercado interno, sem similar nacional, constante em lista da CAMEX")},
        {"8", s("8 - Nacional - Conteudo de Importação Superior a 70%")},
    };
    return origens;
}

TPadroesPreenchimento::TItens TPadroesPreenchimento::SituacoesICMS() const
{
    TItens r;
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_COD_SITU, CM_DES_CRI FROM TAB_SITU_TRIB ORDER BY CM_COD_SITU_TRIB"));
    while (q.next()) {
        const QString codigo = q.value(0).toString().trimmed();
        if ((m_tipo == TTipoPadrao::NFCe && !situacoesNFCePadrao().contains(codigo))
            || (m_tipo == TTipoPadrao::SAT && !situacoesSATPadrao().contains(codigo)))
            continue;
        r << qMakePair(codigo, q.value(1).toString());
    }
    return r;
}

TPadroesPreenchimento::TItens TPadroesPreenchimento::SituacoesPisCofins() const
{
    TItens r;
    if (m_tipo == TTipoPadrao::NFCe)
        r << qMakePair(QStringLiteral("-1"), s("NÃO INFORMAR"));
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_COD_SITU, CM_DES_CRI FROM TAB_SITU_TRIB_PIS_COFINS ORDER BY CM_COD_SITU_PIS_COFINS"));
    while (q.next())
        r << qMakePair(q.value(0).toString().trimmed(), q.value(1).toString());
    return r;
}

QString TPadroesPreenchimento::tabela() const
{
    switch (m_tipo) {
    case TTipoPadrao::NFe:
        return QStringLiteral("TAB_PADROES_NFE");
    case TTipoPadrao::NFCe:
        return QStringLiteral("TAB_PADROES_NFCE");
    case TTipoPadrao::SAT:
        break;
    }
    return QStringLiteral("TAB_PADROES_SAT");
}

QString TPadroesPreenchimento::chave() const { return tabela().replace(QStringLiteral("TAB_"), QStringLiteral("CM_COD_")); }

QString TPadroesPreenchimento::CampoAviso(TTipoPadrao tipo)
{
    switch (tipo) {
    case TTipoPadrao::NFe:
        return QStringLiteral("CM_INF_PREENCHE_NFE");
    case TTipoPadrao::NFCe:
        return QStringLiteral("CM_INF_PREENCHE_NFCE");
    case TTipoPadrao::SAT:
        break;
    }
    return QStringLiteral("CM_INF_PREENCHE_SAT");
}

int TPadroesPreenchimento::procuraChave(const QString& sTipo) const
{
    QSqlQuery q(m_p.DBAUTO());
    if (m_tipo == TTipoPadrao::NFe) {
        q.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_PADROES_NFE FROM TAB_PADROES_NFE WHERE CM_TIPO = ? ORDER BY CM_COD_PADROES_NFE"));
        q.addBindValue(sTipo);
        Executa(q);
    } else {
        Executa(q, QStringLiteral("SELECT FIRST 1 %1 FROM %2 ORDER BY %1").arg(chave(), tabela()));
    }
    return q.next() ? q.value(0).toInt() : -1;
}

bool TPadroesPreenchimento::Abre(const QString& sTipo, const QString& sCFOPProd, const QString& sCFOPServ)
{
    m_chave = procuraChave(sTipo);
    TPadraoPreenchimento p;
    p.sTipo = sTipo;
    if (m_chave > 0) {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabela(), chave()));
        q.addBindValue(m_chave);
        Executa(q);
        if (!q.next()) {
            m_chave = -1;
        } else {
            const QSqlRecord r = q.record();
            const auto t = [&](const QString& c) { return r.value(c).toString().trimmed(); };
            if (m_tipo == TTipoPadrao::NFe) {
                p.cfop = t(QStringLiteral("CM_CFOP_INTERNO"));
                p.cfop2 = t(QStringLiteral("CM_CFOP_INTERESTADUAL"));
            } else {
                p.cfop = t(QStringLiteral("CM_CFOP"));
                p.cfop2 = t(QStringLiteral("CM_CFOP_SV"));
            }
            if (m_tipo == TTipoPadrao::SAT)
                p.aliquotaIcms = r.value(QStringLiteral("CM_ALQ_ICMS")).toDouble();
            p.origem = t(QStringLiteral("CM_ORI_GEM"));
            p.cstCsosn = t(QStringLiteral("CM_CST_CSOSN"));
            p.cstPis = t(QStringLiteral("CM_CST_PIS"));
            p.cstCofins = t(QStringLiteral("CM_CST_COFINS"));
            for (int g = 0; g < 4; ++g) {
                if (!TemST() && (g == TPadraoPreenchimento::PISST || g == TPadraoPreenchimento::COFINSST))
                    continue;
                const QString n = QString::fromLatin1(kGruposPadrao[g]);
                p.grupos[g].calculo = t(QStringLiteral("CM_CALCULO_") + n);
                p.grupos[g].percentual = r.value(QStringLiteral("CM_PERCENT_") + n).toDouble();
                p.grupos[g].valor = TCentavos::DeColuna(r.value(QStringLiteral("CM_VALOR_") + n));
            }
        }
    }
    if (m_chave <= 0) {
        // A new default as each document starts it.
        const QString modo = m_tipo == TTipoPadrao::NFCe ? NaoCalcular() : kPercentual;
        p.grupos[TPadraoPreenchimento::PIS].calculo = p.grupos[TPadraoPreenchimento::COFINS].calculo = modo;
        if (m_tipo == TTipoPadrao::NFe)
            p.grupos[TPadraoPreenchimento::PISST].calculo = p.grupos[TPadraoPreenchimento::COFINSST].calculo = NaoCalcular();
        else if (m_tipo == TTipoPadrao::SAT) {
            p.grupos[TPadraoPreenchimento::PISST].calculo = p.grupos[TPadraoPreenchimento::COFINSST].calculo = NaoInformar();
            if (sCFOPProd.trimmed().size() == 4)
                p.cfop = sCFOPProd.trimmed();
            if (sCFOPServ.trimmed().size() == 4)
                p.cfop2 = sCFOPServ.trimmed();
        }
    }
    Padrao = p;
    m_lido = p;
    return m_chave > 0;
}

QString TPadroesPreenchimento::Verifica() const
{
    const TPadraoPreenchimento& p = Padrao;
    const bool nfe = m_tipo == TTipoPadrao::NFe, sat = m_tipo == TTipoPadrao::SAT;
    const QString cfop = p.cfop.trimmed(), cfop2 = p.cfop2.trimmed();
    if (cfop.isEmpty())
        return nfe ? s("Necessário informar o CFOP para operações internas.")
                   : sat ? s("Necessário informar o CFOP para produtos.") : s("Necessário informar o CFOP.");
    if (cfop.size() != 4)
        return nfe ? s("O CFOP de operações internas deve possuir 4 caracteres.")
                   : sat ? s("O CFOP de produtos deve possuir 4 caracteres.") : s("O CFOP deve possuir 4 caracteres.");
    // Digits only: a sign would read as a number and be kept in the code.
    if (!soDigitosPadrao(cfop))
        return nfe ? s("O CFOP de operações internas deve ser numérico.")
                   : sat ? s("O CFOP de produtos deve ser numérico.") : s("O CFOP deve ser numérico.");
    if (!cfop2.isEmpty()) {
        if (cfop2.size() != 4)
            return nfe ? s("O CFOP de operações interestaduais, quando informado, deve possuir 4 caracteres.")
                       : sat ? s("O CFOP de serviços, quando informado, deve possuir 4 caracteres.")
                             : s("O CFOP de Serviços, quando informado, deve possuir 4 caracteres.");
        if (!soDigitosPadrao(cfop2))
            return nfe ? s("O CFOP de operações interestaduais, quando informado, deve ser numérico.")
                       : sat ? s("O CFOP de serviços, quando informado, deve ser numérico.")
                             : s("O CFOP de Serviços, quando informado, deve ser numérico.");
    }
    // The NF-e's CFOPs go on every line of the use's documents; the authority refuses a CFOP of the
    // other direction, and the interstate one where the recipient is in the same state.
    if (nfe) {
        const bool bEntrada = p.sTipo.trimmed() == s("ENTRADA");
        const QString uso = p.sTipo.trimmed();
        if (!QString::fromLatin1(bEntrada ? "13" : "57").contains(cfop.at(0)))
            return bEntrada ? s("O CFOP de operações internas da NF-e de %1 deve começar com 1 (ou 3, para o exterior).").arg(uso)
                            : s("O CFOP de operações internas da NF-e de %1 deve começar com 5 (ou 7, para o exterior).").arg(uso);
        if (!cfop2.isEmpty() && cfop2.at(0) != QLatin1Char(bEntrada ? '2' : '6'))
            return s("O CFOP de operações interestaduais da NF-e de %1 deve começar com %2.").arg(uso, bEntrada ? s("2") : s("6"));
    }
    if (sat && p.aliquotaIcms < 0)
        return s("A alíquota do ICMS não pode ser menor que zero.");
    if (p.origem.trimmed().isEmpty())
        return s("Necessário escolher uma ORIGEM.");
    if (p.cstCsosn.trimmed().isEmpty())
        return s("Necessário escolher um CSOSN/CST.");
    for (int g = 0; g < 4; ++g) {
        const bool st = g == TPadraoPreenchimento::PISST || g == TPadraoPreenchimento::COFINSST;
        if (st && !TemST())
            continue;
        const QString nome = QString::fromLatin1(kNomesGruposPadrao[g]);
        const TCalculoPadrao& c = p.grupos[g];
        if (!st) {
            const QString& cst = g == TPadraoPreenchimento::PIS ? p.cstPis : p.cstCofins;
            if (cst.trimmed().isEmpty())
                return s("Necessário escolher a situação tributária do ") + nome + QLatin1Char('.');
        }
        if (c.calculo.trimmed().isEmpty())
            return s("Necessário escolher o tipo de cálculo do ") + nome + QLatin1Char('.');
        if (c.calculo == kPercentual && c.percentual < 0)
            return s("O percentual do ") + nome + s(" não pode ser menor que zero.");
        if (c.calculo == kValor && c.valor < TCentavos())
            return s("O valor do ") + nome + s(" não pode ser menor que zero.");
    }
    return QString();
}

QList<QPair<QString, QVariant>> TPadroesPreenchimento::colunas() const
{
    const TPadraoPreenchimento& p = Padrao;
    const auto texto = [](const QString& t) { return QVariant(t.trimmed()); };
    QList<QPair<QString, QVariant>> r;
    if (m_tipo == TTipoPadrao::NFe) {
        r << qMakePair(QStringLiteral("CM_TIPO"), QVariant(p.sTipo)) << qMakePair(QStringLiteral("CM_CFOP_INTERNO"), texto(p.cfop))
          << qMakePair(QStringLiteral("CM_CFOP_INTERESTADUAL"), texto(p.cfop2));
    } else {
        r << qMakePair(QStringLiteral("CM_CFOP"), texto(p.cfop)) << qMakePair(QStringLiteral("CM_CFOP_SV"), texto(p.cfop2));
    }
    if (m_tipo == TTipoPadrao::SAT)
        r << qMakePair(QStringLiteral("CM_ALQ_ICMS"), QVariant(p.aliquotaIcms));
    r << qMakePair(QStringLiteral("CM_ORI_GEM"), texto(p.origem)) << qMakePair(QStringLiteral("CM_CST_CSOSN"), texto(p.cstCsosn))
      << qMakePair(QStringLiteral("CM_CST_PIS"), texto(p.cstPis)) << qMakePair(QStringLiteral("CM_CST_COFINS"), texto(p.cstCofins));
    for (int g = 0; g < 4; ++g) {
        if (!TemST() && (g == TPadraoPreenchimento::PISST || g == TPadraoPreenchimento::COFINSST))
            continue;
        const QString n = QString::fromLatin1(kGruposPadrao[g]);
        r << qMakePair(QStringLiteral("CM_CALCULO_") + n, QVariant(p.grupos[g].calculo))
          << qMakePair(QStringLiteral("CM_PERCENT_") + n, QVariant(p.grupos[g].percentual))
          << qMakePair(QStringLiteral("CM_VALOR_") + n, p.grupos[g].valor.ParaColuna());
    }
    return r;
}

bool TPadroesPreenchimento::grava(int chaveLinha, bool bInsere, QString& erro, bool& bDuplicada) const
{
    const QList<QPair<QString, QVariant>> c = colunas();
    QStringList nomes, marcas;
    for (const auto& par : c) {
        nomes << par.first;
        marcas << (bInsere ? QStringLiteral("?") : par.first + QStringLiteral(" = ?"));
    }
    QSqlQuery q(m_p.DBAUTO());
    if (bInsere)
        q.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, %4)").arg(tabela(), chave(), nomes.join(QStringLiteral(", ")),
                                                                              marcas.join(QStringLiteral(", "))));
    else
        q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tabela(), marcas.join(QStringLiteral(", ")), chave()));
    if (bInsere)
        q.addBindValue(chaveLinha);
    for (const auto& par : c)
        q.addBindValue(par.second);
    if (!bInsere)
        q.addBindValue(chaveLinha);
    if (q.exec()) {
        bDuplicada = false;
        return true;
    }
    erro = TErroBanco::texto(q.lastError());
    // Only a clash of keys draws another one: the use's own unique index is no key clash.
    bDuplicada = bInsere && TDMPrincipal::ErroChaveDuplicada(q.lastError().nativeErrorCode(), erro)
                 && !erro.contains(QLatin1String("IDX_PADROES_NFE_TIPO"), Qt::CaseInsensitive);
    return false;
}

bool TPadroesPreenchimento::Salva()
{
    IMensagens& msg = m_p.Mensagens();
    const QString recusa = Verifica();
    if (!recusa.isEmpty()) {
        msg.Aviso(recusa, kAviso);
        return false;
    }
    QString erro;
    bool duplicada = false;
    try {
        // A default of this use another station saved meanwhile is the one this save changes.
        if (m_chave <= 0)
            m_chave = procuraChave(Padrao.sTipo);
        if (m_chave > 0) {
            if (!grava(m_chave, false, erro, duplicada)) {
                msg.Erro(erro);
                return false;
            }
        } else {
            const int nova = m_p.PostaIncrementa(
                tabela(), chave(), [&](int k, QString& e, bool& dup) { return grava(k, true, e, dup); }, &erro);
            if (nova <= 0) {
                // The key failure keeps each window's own wording.
                const bool semChave = erro == QStringLiteral("Não foi possível salvar o registro. Tente novamente.") || erro.isEmpty();
                if (semChave)
                    msg.Aviso(m_tipo == TTipoPadrao::SAT ? s("Não foi possível salvar o registro. Tente novamente.")
                                                         : QStringLiteral("Não foi possivel salvar o registro. Tente novamente."),
                              kAviso);
                else
                    msg.Erro(erro);
                return false;
            }
            m_chave = nova;
        }
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem());
        return false;
    }
    m_lido = Padrao;
    return true;
}

bool TPadroesPreenchimento::Apaga()
{
    if (m_chave <= 0)
        return false;
    try {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabela(), chave()));
        q.addBindValue(m_chave);
        Executa(q);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    m_chave = -1;
    return true;
}

bool TPadroesPreenchimento::NaoAvisar()
{
    m_p.AbreCfgGer();
    return m_p.QryCfgGer.Texto(CampoAviso(m_tipo)).trimmed().toUpper() == QLatin1String("N");
}

bool TPadroesPreenchimento::DefineNaoAvisar(bool bNaoAvisar)
{
    try {
        QSqlQuery q(m_p.DBAUTO());
        // The column is one of the three fixed names of CampoAviso.
        q.prepare(QStringLiteral("UPDATE TAB_CON_FIG SET %1 = ?").arg(CampoAviso(m_tipo)));
        q.addBindValue(bNaoAvisar ? QStringLiteral("N") : QStringLiteral("S"));
        Executa(q);
        m_p.AbreCfgGer();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    return true;
}
