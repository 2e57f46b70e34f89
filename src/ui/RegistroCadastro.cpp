/*
 * Takes one record of a register through moving, saving and closing, and fills its address columns
 * from a postal code or a chosen municipality. Moves and Novo pass through deixa first, which
 * drops or saves a pending record, so a refused save stops the move. Salva runs the frame's save
 * inside a unit of work, and Registra0175 throws when its row fails so that the unit is never
 * confirmed. The address functions only set values through DefineValor; storing them still takes a
 * save.
 */
#include "ui/RegistroCadastro.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

TRegistroCadastro::TRegistroCadastro(TDMPrincipal& principal, TDefCadastro def) : m_p(principal), m_cad(principal, std::move(def))
{
    // The capture binds to the object m_p refers to, not to this register, so principal must
    // outlive every copy of the function.
    Pesquisa = [&p = m_p](const QString& sCEP) { return p.PesquisaCEP(sCEP); };
}

bool TRegistroCadastro::DefineValor(const QString& campo, const QVariant& valor)
{
    if (m_cad.Vazio())
        return false;
    return m_cad.DefineValor(campo, valor);
}

void TRegistroCadastro::Abre(int iCodSel)
{
    m_cad.Abre();
    if (m_cad.Vazio()) {
        // iCodSel is ignored here, as an empty table has no key to match.
        m_cad.Novo();
        return;
    }
    if (iCodSel > 0)
        VaiPara(iCodSel);
}

bool TRegistroCadastro::deixa()
{
    if (!m_cad.Pendente())
        return true;
    if (!m_cad.Modificado()) {
        m_cad.Cancela();
        return true;
    }
    return Salva();
}

bool TRegistroCadastro::VaiPara(int iCod)
{
    if (!deixa())
        return false;
    // The position is looked up after deixa, so it counts the rows as a save has left them. When
    // no key matches, the answer is false although deixa may already have saved or dropped the
    // pending record.
    for (int i = 0; i < m_cad.QuantidadeGravada(); ++i)
        if (m_cad.ChaveEm(i) == iCod)
            return m_cad.Posiciona(i);
    return false;
}

bool TRegistroCadastro::Primeiro() { return deixa() && m_cad.Primeiro(); }
bool TRegistroCadastro::Ultimo() { return deixa() && m_cad.Ultimo(); }
bool TRegistroCadastro::Anterior() { return deixa() && m_cad.Anterior(); }
bool TRegistroCadastro::Proximo() { return deixa() && m_cad.Proximo(); }
bool TRegistroCadastro::Novo() { return deixa() && m_cad.Novo(); }

bool TRegistroCadastro::Salva()
{
    if (!m_cad.Pendente())
        return true;
    // Read before the save, which may change the state.
    const bool inserindo = m_cad.Estado() == TEstadoCadastro::Inserindo;
    // The row and its change-log rows (written by the last check) commit together or not at all.
    TUnitOfWork unidade(m_p.DBAUTO());
    // Returning here leaves unidade unconfirmed, and bInsert keeps its value from the last
    // successful save.
    if (!m_cad.Salva())
        return false;
    unidade.Confirma();
    bInsert = inserindo;
    return true;
}

bool TRegistroCadastro::Fecha()
{
    if (!m_cad.Pendente())
        return true;
    // After a Yes, a refused save makes the answer false, so the window stays open with the record
    // pending.
    if (m_p.Mensagens().Pergunta(m_cad.PerguntaFechar, QStringLiteral("Pergunta")))
        return Salva();
    m_cad.Cancela();
    return true;
}

void TRegistroCadastro::Registra0175(const QString& sTipo, const QString& sAnterior, const QString& sNumCampo)
{
    QString erro;
    // :CHAVE is left to InsereIncrementa, so the list binds only the other five parameters. The
    // old value is cut to 255 characters.
    const int chave = m_p.InsereIncrementa(
        QStringLiteral("TAB_0175"), QStringLiteral("CM_COD_0175"),
        QStringLiteral("INSERT INTO TAB_0175 (CM_COD_0175, CM_DATA, CM_NUM_CAMPO, CM_ANTES, CM_TIPO, CM_COD_PK) "
                       "VALUES (:CHAVE, :DATA, :NUM, :ANTES, :TIPO, :PK)"),
        {{QStringLiteral("DATA"), m_p.DataServidor()},
         {QStringLiteral("NUM"), sNumCampo},
         {QStringLiteral("ANTES"), sAnterior.left(255)},
         {QStringLiteral("TIPO"), sTipo},
         {QStringLiteral("PK"), m_cad.Chave()}},
        &erro);
    if (chave <= 0)
        throw TErroBanco(erro);
}

// ---- address ------------------------------------------------------------------------------------

bool TRegistroCadastro::PesquisaCEP()
{
    const TCamposEndereco& e = m_endereco;
    // Only text in the street or the district raises the question; blanks count as empty, and city
    // and state are not looked at.
    const std::optional<TEnderecoCEP> achado =
        ConsultaCEP(m_p, Pesquisa, Texto(e.sCEP), !Texto(e.sEndereco).trimmed().isEmpty() || !Texto(e.sBairro).trimmed().isEmpty(),
                    s("As informações existentes (Endereço, Bairro, Cidade, UF) serão substituídas.\rDeseja continuar?"), e.sCEP,
                    sCampoFoco);
    if (!achado)
        return false;
    DefineValor(e.sCodPais, QStringLiteral("01058"));
    DefineValor(e.sUF, achado->sUF);
    DefineValor(e.sBairro, achado->sBairro.toUpper());
    DefineValor(e.sEndereco, achado->sRua);
    if (const std::optional<TMunicipio> mun = m_p.DevolveCodMunIBGE(achado->sCidade, achado->sUF)) {
        DefineValor(e.sCidade, mun->nome);
        DefineValor(e.sCodMun, mun->ibge);
    } else {
        DefineValor(e.sCidade, achado->sCidade);
    }
    sCampoFoco = e.sNumero;
    return true;
}

std::optional<TEnderecoCEP> TRegistroCadastro::ConsultaCEP(TDMPrincipal& principal, const std::function<std::optional<TEnderecoCEP>(const QString& sCEP)>& pesquisa,
                                                           const QString& sCEP, bool bTemEndereco, const QString& sPergunta,
                                                           const QString& sCampoCEP, QString& sCampoFoco)
{
    IMensagens& msg = principal.Mensagens();
    // Set first, so that a missing or unknown CEP sends the focus back to its column; giving up
    // clears it, and PesquisaCEP replaces it on success.
    sCampoFoco = sCampoCEP;
    // "12345-678" is searched as "12345678"; a text without digits counts as no CEP.
    const QString cep = Digitos(sCEP);
    if (cep.isEmpty()) {
        msg.Aviso(s("Nenhum CEP informado."), QStringLiteral("Aviso"));
        return std::nullopt;
    }
    if (bTemEndereco && !msg.Pergunta(sPergunta, QStringLiteral("Pergunta"))) {
        sCampoFoco.clear();
        return std::nullopt;
    }
    // An unset search function is treated as an address not found.
    const std::optional<TEnderecoCEP> achado = pesquisa ? pesquisa(cep) : std::nullopt;
    if (!achado)
        principal.AvisaCEPNaoLocalizado();
    return achado;
}

void TRegistroCadastro::AplicaMunicipio(const TMunicipio& municipio)
{
    DefineValor(m_endereco.sUF, municipio.uf);
    DefineValor(m_endereco.sCidade, municipio.nome);
    DefineValor(m_endereco.sCodMun, municipio.ibge);
}

QString TRegistroCadastro::Digitos(const QString& sTexto)
{
    QString r;
    for (QChar c : sTexto)
        if (c.isDigit())
            r += c;
    return r;
}

const QStringList& TRegistroCadastro::UFs()
{
    static const QStringList l =
        QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO EX").split(QLatin1Char(' '));
    return l;
}

const QList<QPair<int, QString>>& TRegistroCadastro::IndicadoresIE()
{
    static const QList<QPair<int, QString>> l = {
        {1, s("Contribuinte ICMS")}, {2, s("Isento")}, {9, s("Não contribuinte")}};
    return l;
}
