#include "customers/CadCli.h"

#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "context/RegrasUnicas.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QStandardItemModel>

namespace {

const QString kTabela = QStringLiteral("TAB_CAD_CLI");
const QString kChave = QStringLiteral("CM_COD_CLI");
const QString kNaoSalvou = QStringLiteral("Não foi possível salvar o registro. Tente novamente");

// The remembered person kind is the hidden edit EdtPessoa of the register.
const QString kForm = QStringLiteral("frmnovocadcli");
const QString kComp = QStringLiteral("edtpessoa");
const QString kTipoComp = QStringLiteral("tedit");

// Columns the register keeps in upper case (the edits force it) and in lower case.
const QStringList kMaiusculas = {
    QStringLiteral("CM_RAZ_SOC"), QStringLiteral("CM_FAN_TAS"), QStringLiteral("CM_CNPJ_CLI"), QStringLiteral("CM_IE_CLI"),
    QStringLiteral("CM_CCM_CLI"), QStringLiteral("CM_SUF_RMA"), QStringLiteral("CM_PRO_FIS"), QStringLiteral("CM_LGR_DRO"),
    QStringLiteral("CM_NUM_END"), QStringLiteral("CM_COM_PLE"), QStringLiteral("CM_BAI_CLI"), QStringLiteral("CM_CID_CLI"),
    QStringLiteral("CM_LOC_GIA"),
};
const QStringList kMinusculas = {QStringLiteral("CM_MAIL_CLI"), QStringLiteral("CM_MAIL2_CLI"), QStringLiteral("CM_MAIL_SPED"),
                                 QStringLiteral("CM_SIT_CLI")};

// Columns whose old value the change log keeps, with their field numbers in register 0150.
struct TCampo0175 {
    const char* coluna;
    const char* numero;
};
const TCampo0175 kCampos0175[] = {
    {"CM_RAZ_SOC", "03"}, {"CM_COD_PAIS", "04"}, {"CM_CNPJ_CLI", "06"}, {"CM_IE_CLI", "07"},
    {"CM_COD_MUN", "08"}, {"CM_SUF_RMA", "09"},  {"CM_LGR_DRO", "10"},  {"CM_NUM_END", "11"},
    {"CM_COM_PLE", "12"}, {"CM_BAI_CLI", "13"},
};

// The fields as the register names them, for the notices of a value a column cannot keep.
const QHash<QString, QString>& rotulosCadCli()
{
    static const QHash<QString, QString> r = {
        {QStringLiteral("CM_RAZ_SOC"), QStringLiteral("Cliente")},
        {QStringLiteral("CM_FAN_TAS"), QStringLiteral("Nome Fantasia / Apelido")},
        {QStringLiteral("CM_CNPJ_CLI"), QStringLiteral("CNPJ/CPF")},
        {QStringLiteral("CM_IE_CLI"), QStringLiteral("IE/RG")},
        {QStringLiteral("CM_IND_IE"), QStringLiteral("Indicador de IE")},
        {QStringLiteral("CM_CCM_CLI"), QStringLiteral("Inscr. Municipal")},
        {QStringLiteral("CM_SUF_RMA"), QStringLiteral("Inscr. Suframa")},
        {QStringLiteral("CM_PRO_FIS"), s("Profissão")},
        {QStringLiteral("CM_TEL1_CLI"), QStringLiteral("Tel. 1")},
        {QStringLiteral("CM_TEL2_CLI"), QStringLiteral("Tel. 2")},
        {QStringLiteral("CM_TC1_CLI"), QStringLiteral("Celular 1")},
        {QStringLiteral("CM_TC2_CLI"), QStringLiteral("Celular 2")},
        {QStringLiteral("CM_TCM_CLI"), QStringLiteral("Comercial")},
        {QStringLiteral("CM_RML_CLI"), QStringLiteral("Ramal")},
        {QStringLiteral("CM_FAX_CLI"), QStringLiteral("Fax")},
        {QStringLiteral("CM_RAD_CLI"), s("Rádio")},
        {QStringLiteral("CM_MAIL_CLI"), QStringLiteral("E-mail")},
        {QStringLiteral("CM_MAIL2_CLI"), QStringLiteral("E-mail 2")},
        {QStringLiteral("CM_MAIL_SPED"), QStringLiteral("E-mail SPED")},
        {QStringLiteral("CM_SIT_CLI"), QStringLiteral("Site")},
        {QStringLiteral("CM_CEP_CLI"), QStringLiteral("CEP")},
        {QStringLiteral("CM_LGR_DRO"), QStringLiteral("Logradouro")},
        {QStringLiteral("CM_END_CLI"), s("Endereço")},
        {QStringLiteral("CM_NUM_END"), s("Nº")},
        {QStringLiteral("CM_COM_PLE"), QStringLiteral("Complemento")},
        {QStringLiteral("CM_BAI_CLI"), QStringLiteral("Bairro")},
        {QStringLiteral("CM_CID_CLI"), s("Município")},
        {QStringLiteral("CM_OBS"), s("Observações")},
        {QStringLiteral("CM_LIM_CSG"), QStringLiteral("Limite de Compra")},
        {QStringLiteral("CM_DIA_FCH"), QStringLiteral("Dias de recebimento")},
        {QStringLiteral("CM_PES_SOA"), QStringLiteral("Pessoa")},
        {QStringLiteral("CM_DAT_NAS"), QStringLiteral("Nascido em")},
        {QStringLiteral("CM_DAT_CAD"), QStringLiteral("Cadastrado em")},
        {QStringLiteral("CM_TIP_CLI"), QStringLiteral("Tipo (Apenas para NF-e)")},
        {QStringLiteral("CM_ECV_CLI"), QStringLiteral("Estado civil")},
        {QStringLiteral("CM_ATI_VO"), QStringLiteral("Cliente Inativo")},
        {QStringLiteral("CM_OPE_CEL1"), QStringLiteral("Operadora do Celular 1")},
        {QStringLiteral("CM_OPE_CEL2"), QStringLiteral("Operadora do Celular 2")},
        {QStringLiteral("CM_TIP_END"), QStringLiteral("Tipo")},
        {QStringLiteral("CM_UF_CLI"), QStringLiteral("UF")},
        {QStringLiteral("CM_COD_MUN"), s("Código do município (IBGE)")},
        {QStringLiteral("CM_COD_PAIS"), s("País")},
        {QStringLiteral("CM_PAIS_ISO"), s("País (ISO)")},
        {QStringLiteral("CM_CID_EXT"), s("Cidade no exterior")},
        {QStringLiteral("CM_EST_EXT"), s("Estado/província")},
        {QStringLiteral("CM_NAO_NIF"), s("Motivo sem NIF")},
        {QStringLiteral("CM_COD_GRP"), QStringLiteral("Grupo")},
        {QStringLiteral("CM_COD_MKT"), QStringLiteral("Como nos conheceu?")},
        // Kept with the customer but not on the register's pages: named by what they hold.
        {QStringLiteral("CM_LOC_GIA"), QStringLiteral("Loc. no guia de ruas")},
        {QStringLiteral("CM_ISE_NTO"), QStringLiteral("Isento de IE")},
        {QStringLiteral("CM_STA_TUS"), s("Situação do cliente")},
        {QStringLiteral("CM_COD_REG"), s("Região")},
        {QStringLiteral("CM_CT1_CLI"), QStringLiteral("Contato 1")},
        {QStringLiteral("CM_CT2_CLI"), QStringLiteral("Contato 2")},
        {QStringLiteral("CM_RML_CT1"), QStringLiteral("Ramal do contato 1")},
        {QStringLiteral("CM_RML_CT2"), QStringLiteral("Ramal do contato 2")},
        {QStringLiteral("CM_LIM_CMP"), QStringLiteral("Limite de compra anterior")},
        {QStringLiteral("CM_TOL_ERA"), s("Tolerância")},
        {QStringLiteral("CM_CRE_DIT"), s("Crédito da carteira")},
        {QStringLiteral("CM_SAL_DO"), QStringLiteral("Saldo da carteira")},
        {QStringLiteral("CM_TOT_PGT_CART"), QStringLiteral("Total pago na carteira")},
        {QStringLiteral("CM_BLOQ_SALDO"), QStringLiteral("Bloqueio por saldo")},
        {QStringLiteral("CM_ENV_ECF"), QStringLiteral("Envio ao ECF")},
    };
    return r;
}

// What a customer's fields may hold beyond their columns: names without control characters, a
// limit that is never negative, a birth date of a living person.
const QHash<QString, Colunas::TRegra>& regrasCadCli()
{
    static const QHash<QString, Colunas::TRegra> r = {
        {QStringLiteral("CM_RAZ_SOC"), Colunas::TRegra::Nome},       {QStringLiteral("CM_FAN_TAS"), Colunas::TRegra::Nome},
        {QStringLiteral("CM_CT1_CLI"), Colunas::TRegra::Nome},       {QStringLiteral("CM_CT2_CLI"), Colunas::TRegra::Nome},
        {QStringLiteral("CM_LIM_CSG"), Colunas::TRegra::NaoNegativo}, {QStringLiteral("CM_LIM_CMP"), Colunas::TRegra::NaoNegativo},
        {QStringLiteral("CM_DAT_NAS"), Colunas::TRegra::Nascimento},
    };
    return r;
}

bool identificador(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    return re.match(nome).hasMatch();
}

bool digitos(const QString& t, int n)
{
    if (t.size() < n)
        return false;
    for (int i = 0; i < n; ++i)
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9'))
            return false;
    return true;
}

// The two rules that refuse a repeated customer, checked before the post and kept by the unique
// indexes of their key columns (scripts 0620-0623) for stations that check at the same moment.
QString docRepetidoCadCli()
{
    return s("Esse CNPJ/CPF já está sendo utilizado por outro cliente cadastrado.");
}
QString nomeRepetidoCadCli()
{
    return s("Esse nome de CLIENTE com esse CNPJ/CPF já foi utilizado.\rO programa não permite salvar dois "
             "nomes idênticos com CNPJ/CPF repetidos; altere o CNPJ/CPF para cadastrar um nome de CLIENTE repetido.");
}
const QString kIndiceNomeDoc = QStringLiteral("UNQ_CAD_CLI_NOM_DOC");
const QString kIndiceDoc = QStringLiteral("UNQ_CAD_CLI_CNPJ");

int digitoVerificador(const int* d, const int* pesos, int n)
{
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += d[i] * pesos[i];
    const int r = 11 - soma % 11;
    return r >= 10 ? 0 : r;
}

} // namespace

TCadCli::TCadCli(TDMPrincipal& principal) : m_p(principal)
{
    m_vazio = m_p.DBAUTO().record(kTabela);
    Enderecos.PesquisaCEP = [&p = m_p](const QString& cep) { return p.PesquisaCEP(cep); };
    Enderecos.DevolveCodMunIBGE = [&p = m_p](const QString& cidade, const QString& uf) { return p.DevolveCodMunIBGE(cidade, uf); };
    Enderecos.DevolveTipoLogradouro = [&p = m_p](const QString& rua) { return p.DevolveTipoLogradouro(rua); };
    Enderecos.LimpaTipoLogradouro = [&p = m_p](const QString& rua) { return p.LimpaTipoLogradouro(rua); };
}

// ---- the row -----------------------------------------------------------------------------------

bool TCadCli::Abre(int iCodCli)
{
    m_estado = TEstado::Navegando;
    bInsert = false;
    m_codAberto = iCodCli;
    m_linha.clear();
    m_gravada.clear();
    // Reopening the dataset is a change of its state: the bottom buttons all come back.
    Botoes = TBotoes{};
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = :CODCLI"));
    q.bindValue(QStringLiteral(":CODCLI"), iCodCli);
    Executa(q);
    if (!q.next()) {
        bEdita = false;
        return false;
    }
    m_linha = q.record();
    m_gravada = m_linha;
    bEdita = Ativo();
    return true;
}

int TCadCli::Codigo() const
{
    return m_linha.isEmpty() ? 0 : m_linha.value(kChave).toInt();
}

QVariant TCadCli::Valor(const QString& coluna) const
{
    return m_linha.isEmpty() ? QVariant() : m_linha.value(coluna);
}

QVariant TCadCli::nulo(const QString& coluna) const
{
    return QVariant(m_vazio.field(coluna).metaType());
}

QVariant TCadCli::guardado(const QString& coluna, const QVariant& valor) const
{
    QVariant v = valor;
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString();
        if (kMaiusculas.contains(coluna))
            t = t.toUpper();
        else if (kMinusculas.contains(coluna))
            t = t.toLower();
        if (coluna == QLatin1String("CM_CNPJ_CLI"))
            t = DocumentoGuardado(t);
        v = t;
    }
    // An emptied box is no value, as the bound edits leave it.
    if (!v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        v = nulo(coluna);
    return v;
}

bool TCadCli::DefineCampo(const QString& coluna, const QVariant& valor)
{
    if (m_vazio.indexOf(coluna) < 0 || (m_linha.isEmpty() && m_estado == TEstado::Navegando))
        return false;
    const QVariant v = guardado(coluna, valor);
    // What the column cannot keep is refused before an edit starts; a number typed as text is
    // read in the Brazilian form.
    Colunas::TResultado r = Colunas::Verifica(m_p.DBAUTO(), kTabela, coluna, v, rotulosCadCli().value(coluna));
    if (r.bAceito) {
        if (const Colunas::TResultado regra = confere(coluna, r.valor.isValid() ? r.valor : v); !regra.bAceito)
            r = regra;
    }
    if (!Colunas::Avisa(m_p.Mensagens(), r)) {
        sCampoFoco = coluna;
        return false;
    }
    if (m_estado == TEstado::Navegando && !Edita())
        return false;
    m_linha.setValue(coluna, r.valor.isValid() ? r.valor : v);
    return true;
}

bool TCadCli::bandeira(const char* coluna)
{
    // Each setting is read again just before it decides: another station may have changed it.
    m_p.AbreCfgGer();
    return Texto::StringToBoolean(m_p.QryCfgGer.Texto(QString::fromLatin1(coluna)));
}

// ---- dataset events ----------------------------------------------------------------------------

bool TCadCli::Insere(const QString& sNome, const QString& sCNPJ)
{
    if (m_estado != TEstado::Navegando)
        return false;
    m_linha = m_vazio;
    for (int i = 0; i < m_linha.count(); ++i)
        m_linha.setValue(i, QVariant(m_linha.field(i).metaType()));
    m_estado = TEstado::Inserindo;
    bInsert = true;
    m_anteriores.clear();

    m_linha.setValue(QStringLiteral("CM_DAT_CAD"), m_p.DataHoraServidor().date());
    const QString pessoa = sPessoa != QLatin1String("J") ? QStringLiteral("F") : QStringLiteral("J");
    m_linha.setValue(QStringLiteral("CM_PES_SOA"), pessoa);
    m_linha.setValue(QStringLiteral("CM_IND_IE"), IndIEPadrao(pessoa));
    m_linha.setValue(QStringLiteral("CM_ATI_VO"), QStringLiteral("True"));
    m_linha.setValue(QStringLiteral("CM_COD_PAIS"), QStringLiteral("01058"));
    m_linha.setValue(QStringLiteral("CM_ISE_NTO"), QStringLiteral("N"));
    m_linha.setValue(QStringLiteral("CM_LIM_CSG"), 0.0);
    m_linha.setValue(QStringLiteral("CM_CRE_DIT"), 0.0);
    m_linha.setValue(QStringLiteral("CM_BLOQ_SALDO"), QStringLiteral("S"));
    // What the repeated-customer check had typed for this new customer.
    if (!sNome.trimmed().isEmpty())
        m_linha.setValue(QStringLiteral("CM_RAZ_SOC"), sNome.toUpper());
    if (const QString doc = DocumentoGuardado(sCNPJ); !doc.trimmed().isEmpty())
        m_linha.setValue(QStringLiteral("CM_CNPJ_CLI"), doc);
    bEdita = true;
    return true;
}

bool TCadCli::Edita()
{
    if (m_estado != TEstado::Navegando)
        return true;
    if (m_linha.isEmpty())
        return false;
    bNovoCli = false;
    if (Codigo() == 1) {
        if (m_p.Mensagens().Pergunta(s("Não é possivel alterar os dados do cliente BALCÃO, pois ele será utilizado para "
                                       "operações internas.\rDeseja cadastrar um novo cliente agora?"),
                                     QStringLiteral("Pergunta")))
            bNovoCli = true;
        return false;
    }
    if (!bEdita) {
        if (!m_p.Mensagens().Pergunta(s("Cliente inativo. Deseja ativá-lo?"), QStringLiteral("Pergunta"))) {
            // The click on the box that asked is over: the next edit must not take it for one.
            bchkbox = false;
            return false;
        }
        bAtiva = true;
    }
    guardaAnteriores();
    m_estado = TEstado::Editando;
    // After the edit started: a click on the inactive box turns the customer active itself.
    if (bchkbox)
        bchkbox = false;
    else if (bAtiva) {
        m_linha.setValue(QStringLiteral("CM_ATI_VO"), QStringLiteral("True"));
        bAtiva = false;
    }
    return true;
}

void TCadCli::guardaAnteriores()
{
    m_anteriores.clear();
    for (const TCampo0175& c : kCampos0175) {
        const QString coluna = QString::fromLatin1(c.coluna);
        m_anteriores.insert(coluna, m_linha.value(coluna).toString());
    }
}

void TCadCli::Cancela()
{
    if (m_estado == TEstado::Navegando)
        return;
    m_linha = m_gravada;
    m_estado = TEstado::Navegando;
    bInsert = false;
    bEdita = !m_linha.isEmpty() && Ativo();
}

bool TCadCli::Salva()
{
    if (m_estado == TEstado::Navegando)
        return true;
    sCampoFoco.clear();
    sAbaFoco.clear();
    const QString naoSalvou = kNaoSalvou + QLatin1Char('.');
    try {
        if (!antesDoPost())
            return false;
        if (AntesDeGravar)
            AntesDeGravar();
        QString erro;
        bool bRecusaRegra = false;
        if (!grava(erro, bRecusaRegra)) {
            // A rule refused it (its notice is given): the row stays pending as by the check.
            if (bRecusaRegra)
                return false;
            // The database refused the row: it stays pending, and the engine's text follows.
            m_p.Mensagens().Aviso(naoSalvou, QStringLiteral("Aviso"));
            if (!erro.isEmpty() && erro != naoSalvou)
                m_p.Mensagens().Erro(erro, QStringLiteral("ERRO"));
            return false;
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Aviso(naoSalvou, QStringLiteral("Aviso"));
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    const bool bFoiInsercao = m_estado == TEstado::Inserindo;
    m_estado = TEstado::Navegando;
    m_gravada = m_linha;
    m_codAberto = Codigo();
    depoisDoPost(bFoiInsercao);
    return true;
}

bool TCadCli::antesDoPost()
{
    IMensagens& msg = m_p.Mensagens();
    const QString aviso = QStringLiteral("Aviso");
    const auto texto = [this](const char* c) { return m_linha.value(QString::fromLatin1(c)).toString(); };

    // 1. A customer with unpaid payments stays active when the shop says so.
    if (texto("CM_ATI_VO") == QLatin1String("False") && bandeira("CM_CLI_OK_INATIV")) {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_CLI = :CLI AND "
                                 "(CM_BAX_PGT IS NULL OR CM_BAX_PGT = 'N')"));
        q.bindValue(QStringLiteral(":CLI"), Codigo());
        Executa(q);
        if (q.next() && q.value(0).toInt() > 0) {
            msg.Aviso(s("Esse cliente possui pendências. O programa está configurado para impedir que clientes com "
                        "pendências sejam inativados.\rPara verificar as pendências do cliente (pagamentos sem baixa) "
                        "acessa a janela: PAGAMENTOS - na aba: CLIENTES"),
                      aviso);
            m_linha.setValue(QStringLiteral("CM_ATI_VO"), QStringLiteral("True"));
        }
    }
    // 2. The name (blanks only are no name).
    if (Colunas::Vazio(m_linha.value(QStringLiteral("CM_RAZ_SOC")))) {
        msg.Aviso(s("Campo \"CLIENTE\" deve estar preenchido!"), aviso);
        sCampoFoco = QStringLiteral("CM_RAZ_SOC");
        return false;
    }
    // 3. How the customer found the shop (a list's "none" carries -1).
    if (bandeira("CM_VAL_MKT")) {
        const QVariant mkt = m_linha.value(QStringLiteral("CM_COD_MKT"));
        if (mkt.isNull() || mkt.toInt() <= 0) {
            msg.Aviso(s("Campo \"COMO NOS CONHECEU\" deve estar preenchido!"), aviso);
            sCampoFoco = QStringLiteral("CM_COD_MKT");
            sAbaFoco = QStringLiteral("Marketing");
            return false;
        }
    }
    // 4. Abroad. No Brazilian municipality: the IBGE's code for abroad, as a document's address takes
    // it (the municipality chooser has none to offer).
    const bool exterior = EnderecoExterior::Eh(texto("CM_UF_CLI"));
    if (exterior) {
        m_linha.setValue(QStringLiteral("CM_CID_CLI"), QStringLiteral("EXTERIOR"));
        m_linha.setValue(QStringLiteral("CM_COD_MUN"), QStringLiteral("9999999"));
    }
    // 5. The document, when the shop requires it; abroad it is the country's tax number, as typed,
    // or the reason there is none.
    const bool bPedeCPF = bandeira("CM_PED_CPF");
    if (bPedeCPF && exterior) {
        if (texto("CM_CNPJ_CLI").trimmed().isEmpty() && texto("CM_NAO_NIF").trimmed().isEmpty()) {
            msg.Aviso(s("Informe o NIF (número de identificação fiscal do país) do cliente do exterior no campo CNPJ/CPF, "
                        "ou o motivo de não haver NIF.\rO programa está configurado para exigir o documento."),
                      aviso);
            sCampoFoco = QStringLiteral("CM_CNPJ_CLI");
            return false;
        }
    } else if (bPedeCPF) {
        const QString doc = texto("CM_CNPJ_CLI").trimmed();
        if (doc.isEmpty()) {
            msg.Aviso(s("O CNPJ/CPF do cliente deve ser preenchido.\rO programa está configurado para exigir o CNPJ/CPF."), aviso);
            sCampoFoco = QStringLiteral("CM_CNPJ_CLI");
            return false;
        }
        if (texto("CM_PES_SOA") != QLatin1String("F")) {
            if (doc.size() < 14 || !ValidaCNPJ(doc)) {
                msg.Aviso(s("CNPJ digitado não é válido."), aviso);
                sCampoFoco = QStringLiteral("CM_CNPJ_CLI");
                return false;
            }
        } else if (doc.size() < 11 || !ValidaCPF(doc)) {
            msg.Aviso(s("CPF digitado não é válido."), aviso);
            sCampoFoco = QStringLiteral("CM_CNPJ_CLI");
            return false;
        }
    }
    // Every value fits its column before any is looked up or posted (the street line is made
    // again below, and checked then).
    QSqlRecord digitada = m_linha;
    digitada.remove(digitada.indexOf(QStringLiteral("CM_END_CLI")));
    if (!cabe(digitada))
        return false;
    // 6 and 7. Duplicates, then the key of a new customer.
    if (!duplicados(m_estado == TEstado::Inserindo, bPedeCPF))
        return false;
    if (m_estado == TEstado::Inserindo && m_p.ProximaChave(kTabela, kChave) <= 0) {
        msg.Aviso(kNaoSalvou, aviso);
        return false;
    }
    // 8. The street line the rest of the system prints, and the phones in one shape.
    m_linha.setValue(QStringLiteral("CM_END_CLI"), texto("CM_TIP_END") + QLatin1Char(' ') + texto("CM_LGR_DRO"));
    for (const char* c : {"CM_TEL1_CLI", "CM_TEL2_CLI", "CM_TC1_CLI", "CM_TC2_CLI", "CM_TCM_CLI"}) {
        const QString coluna = QString::fromLatin1(c);
        const QString tel = Texto::AjustaTel(texto(c));
        m_linha.setValue(coluna, tel.isEmpty() ? nulo(coluna) : QVariant(tel));
    }
    return cabe(m_linha);
}

bool TCadCli::cabe(const QSqlRecord& linha)
{
    Colunas::TResultado r = Colunas::VerificaRegistro(m_p.DBAUTO(), kTabela, linha, rotulosCadCli());
    // The register's own rules on what this save changes (all of a new customer): a value kept
    // from before them is left as it is until it is edited.
    for (auto it = regrasCadCli().cbegin(); r.bAceito && it != regrasCadCli().cend(); ++it) {
        const QVariant v = linha.value(it.key()), antes = m_gravada.value(it.key());
        if (m_estado == TEstado::Inserindo || v.isNull() != antes.isNull() || v != antes) {
            r = confere(it.key(), v);
            r.sColuna = it.key();
        }
    }
    if (Colunas::Avisa(m_p.Mensagens(), r))
        return true;
    sCampoFoco = r.sColuna;
    return false;
}

Colunas::TResultado TCadCli::confere(const QString& coluna, const QVariant& valor)
{
    const Colunas::TRegra regra = regrasCadCli().value(coluna, Colunas::TRegra::Nenhuma);
    if (regra == Colunas::TRegra::Nenhuma || valor.isNull())
        return {};
    return Colunas::Confere(regra, valor, rotulosCadCli().value(coluna),
                            regra == Colunas::TRegra::Nascimento ? m_p.DataServidor() : QDate());
}

bool TCadCli::duplicados(bool bInsercao, bool bPedeCPF)
{
    const QString doc = m_linha.value(QStringLiteral("CM_CNPJ_CLI")).toString();
    const QString nome = m_linha.value(QStringLiteral("CM_RAZ_SOC")).toString();
    const QString outro = bInsercao ? QString() : QStringLiteral(" AND CM_COD_CLI <> :COD");
    QSqlQuery q(m_p.DBAUTO());
    if (bPedeCPF) {
        q.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_CLI FROM TAB_CAD_CLI WHERE CM_CNPJ_CLI = :DOC") + outro);
        q.bindValue(QStringLiteral(":DOC"), doc);
    } else {
        // The same name may be used again only with another document (no document twice counts
        // as the same document), compared as the database's index of the rule compares them:
        // trailing blanks never count.
        const bool semDoc = doc.count(QLatin1Char(' ')) == doc.size();
        q.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_CLI FROM TAB_CAD_CLI WHERE CM_RAZ_SOC = :NOME AND ")
                  + (semDoc ? QStringLiteral("COALESCE(CM_CNPJ_CLI, '') = ''") : QStringLiteral("CM_CNPJ_CLI = :DOC")) + outro);
        q.bindValue(QStringLiteral(":NOME"), nome);
        if (!semDoc)
            q.bindValue(QStringLiteral(":DOC"), doc);
    }
    if (!bInsercao)
        q.bindValue(QStringLiteral(":COD"), Codigo());
    Executa(q);
    if (!q.next())
        return true;
    recusaRepetido(bPedeCPF);
    return false;
}

void TCadCli::recusaRepetido(bool bPedeCPF)
{
    if (bPedeCPF) {
        m_p.Mensagens().Aviso(docRepetidoCadCli(), QStringLiteral("Aviso"));
        sCampoFoco = QStringLiteral("CM_CNPJ_CLI");
    } else {
        m_p.Mensagens().Aviso(nomeRepetidoCadCli(), QStringLiteral("Aviso"));
    }
}

bool TCadCli::recusaRegraUnica(const QSqlError& e)
{
    const QString indice = RegrasUnicas::IndiceRecusado(e);
    if (indice != kIndiceNomeDoc && indice != kIndiceDoc)
        return false;
    // Another station stored the same customer after this one checked: the rule's own notice.
    // With the document required, a repeated name and document is a repeated document as well.
    recusaRepetido(indice == kIndiceDoc || bandeira("CM_PED_CPF"));
    return true;
}

bool TCadCli::grava(QString& erro, bool& bRecusaRegra)
{
    bRecusaRegra = false;
    if (m_estado == TEstado::Editando) {
        QStringList atribuicoes;
        QList<QVariant> valores;
        for (int i = 0; i < m_linha.count(); ++i) {
            const QString coluna = m_linha.fieldName(i);
            if (coluna == kChave || coluna == QLatin1String("CM_DIG_TAL") || !identificador(coluna))
                continue;
            // Only what changed: the portfolio totals and the fingerprint are kept by other
            // windows and stations, and an edit here must not write back an old copy of them.
            const QVariant novo = m_linha.value(i), velho = m_gravada.value(coluna);
            if (novo.isNull() == velho.isNull() && (novo.isNull() || novo == velho))
                continue;
            atribuicoes << coluna + QStringLiteral(" = :V%1").arg(valores.size());
            valores << novo;
        }
        if (!atribuicoes.isEmpty()) {
            QSqlQuery q(m_p.DBAUTO());
            q.prepare(QStringLiteral("UPDATE TAB_CAD_CLI SET ") + atribuicoes.join(QStringLiteral(", "))
                      + QStringLiteral(" WHERE CM_COD_CLI = :COD"));
            for (int i = 0; i < valores.size(); ++i)
                q.bindValue(QStringLiteral(":V%1").arg(i), valores.at(i));
            q.bindValue(QStringLiteral(":COD"), Codigo());
            if (!q.exec()) {
                bRecusaRegra = recusaRegraUnica(q.lastError());
                erro = TErroBanco::texto(q.lastError());
                return false;
            }
            // Removed at another station meanwhile: an update of nothing saved nothing.
            if (q.numRowsAffected() != 1) {
                erro = s("Esse cliente foi excluído em outra estação. Nada foi salvo.");
                return false;
            }
        }
        return true;
    }
    QStringList colunas{kChave}, marcas{QStringLiteral(":CHAVE")};
    QVariantMap valores;
    for (int i = 0; i < m_linha.count(); ++i) {
        const QString coluna = m_linha.fieldName(i);
        if (coluna == kChave || m_linha.value(i).isNull() || !identificador(coluna))
            continue;
        const QString marca = QStringLiteral("V%1").arg(valores.size());
        colunas << coluna;
        marcas << QLatin1Char(':') + marca;
        valores.insert(marca, m_linha.value(i));
    }
    // Two stations may draw the same number: the helper takes the next one and posts again. The
    // check before the post has refused a table whose next number would not be above 0. A
    // refusal of a rule's index is no such clash: the rule's notice, and nothing is stored.
    const QString sql = QStringLiteral("INSERT INTO TAB_CAD_CLI (%1) VALUES (%2)")
                            .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    QSqlError recusa;
    const int chave = RegrasUnicas::InsereIncrementa(m_p, kTabela, kChave, sql, valores, &erro, &recusa);
    if (chave <= 0 && recusa.isValid())
        bRecusaRegra = recusaRegraUnica(recusa);
    if (chave <= 0)
        return false;
    m_linha.setValue(kChave, chave);
    return true;
}

void TCadCli::depoisDoPost(bool bFoiInsercao)
{
    bEdita = Ativo();
    Devolve(true);
    sPessoa = Texto(QStringLiteral("CM_PES_SOA"));
    if (!bFoiInsercao) {
        // The change log: one row per changed field, with the value it had.
        for (const TCampo0175& c : kCampos0175) {
            const QString coluna = QString::fromLatin1(c.coluna);
            const QString antes = m_anteriores.value(coluna);
            if (Texto(coluna) == antes)
                continue;
            QString numero = QString::fromLatin1(c.numero);
            if (coluna == QLatin1String("CM_CNPJ_CLI") && Texto(QStringLiteral("CM_PES_SOA")) == QLatin1String("J"))
                numero = QStringLiteral("05");
            if (coluna == QLatin1String("CM_COD_MUN") && antes.trimmed().isEmpty())
                continue;
            try {
                Registar0175(antes, numero);
            } catch (const TErroBanco& e) {
                // The customer is saved already; the missing line is logged for the support.
                m_p.RegistraLOG(QStringLiteral("TAB_0175"), e.Mensagem());
            }
        }
    }
    bInsert = false;
    m_anteriores.clear();
}

void TCadCli::Registar0175(const QString& sAnterior, const QString& sNumCampo)
{
    QString erro;
    const int chave = m_p.InsereIncrementa(
        QStringLiteral("TAB_0175"), QStringLiteral("CM_COD_0175"),
        QStringLiteral("INSERT INTO TAB_0175 (CM_COD_0175, CM_DATA, CM_NUM_CAMPO, CM_ANTES, CM_TIPO, CM_COD_PK) "
                       "VALUES (:CHAVE, :DATA, :NUM, :ANTES, 'CLI', :PK)"),
        {{QStringLiteral("DATA"), m_p.DataServidor()},
         {QStringLiteral("NUM"), sNumCampo},
         {QStringLiteral("ANTES"), sAnterior.left(255)},
         {QStringLiteral("PK"), Codigo()}},
        &erro);
    if (chave <= 0)
        throw TErroBanco(erro);
}

// ---- CPF/CNPJ and person kind ------------------------------------------------------------------

bool TCadCli::ValidaCPF(const QString& sCPF)
{
    const QString t = sCPF.trimmed();
    if (!digitos(t, 11))
        return false;
    int d[11];
    for (int i = 0; i < 11; ++i)
        d[i] = t[i].digitValue();
    // "00000000000" to "99999999999" pass the sums but are no one's CPF.
    bool iguais = true;
    for (int i = 1; i < 11; ++i)
        iguais = iguais && d[i] == d[0];
    if (iguais)
        return false;
    static const int pesos1[9] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[10] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    const int r1 = digitoVerificador(d, pesos1, 9);
    int e[10];
    std::copy(d, d + 9, e);
    e[9] = r1;
    const int r2 = digitoVerificador(e, pesos2, 10);
    return d[9] == r1 && d[10] == r2;
}

bool TCadCli::ValidaCNPJ(const QString& sCNPJ)
{
    // the core's rule, the one every register holding a CNPJ keeps, over the form the register
    // stores (no punctuation, capitals): all zeros is no CNPJ
    return Texto::Cnpj(sCNPJ.trimmed());
}

QString TCadCli::DocumentoGuardado(const QString& sDoc)
{
    // Digits, or a CNPJ's digits and capitals (small letters made capitals), without the mask's
    // punctuation; any other text stays as typed, for the check to show it.
    static const QRegularExpression formaCnpj(QStringLiteral("^[0-9A-Z]{12}[0-9]{2}$"));
    if (const QString cnpj = Texto::LimpaCnpj(sDoc); formaCnpj.match(cnpj).hasMatch())
        return cnpj;
    QString digitos;
    for (const QChar c : sDoc) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
        else if (!QStringView(u" ./-").contains(c))
            return sDoc;
    }
    return digitos;
}

QStringList TCadCli::LinhasInformacaoCPF()
{
    return {s("A validação de CNPJ/CPF está ativa."),
            s("Sempre que você sair do campo \"CNPJ/CPF\""),
            s("a informação será validada conforme o tipo "),
            s("de cliente escolhido( fisíco/jurídico). Para"),
            s(" DESATIVAR essa configuração acesse a aba: "),
            s("ADMINISTRAÇÃO>CONFIGURAÇÕES>DO PROGRAMA> ABA CLIENTE - e desmarque a opção"),
            s("\"VALIDAR CNPJ/CPF\".")};
}

TCadCli::TSaidaCPF TCadCli::SaidaCPFCNPJ()
{
    TSaidaCPF r;
    if (!bandeira("CM_VAL_CPF"))
        return r;
    r.bInformacao = bandeira("CM_INF_CPF");
    const QString valor = Texto(QStringLiteral("CM_CNPJ_CLI"));
    // A CNPJ may carry capitals in its first twelve places; a CPF is digits only.
    static const QRegularExpression incorretosCpf(QStringLiteral("[A-Za-z,\\\\/.]"));
    static const QRegularExpression incorretosCnpj(QStringLiteral("[a-z,\\\\/.]"));
    const QRegularExpression& incorretos = PessoaFisica() ? incorretosCpf : incorretosCnpj;
    if (incorretos.match(valor).hasMatch()) {
        r.sAviso = s("O campo CPF/CNPJ contem caracteres incorretos. Para que a validação do CPF/CNPJ funcione é "
                     "necessário retirar esses caracteres (letras, pontos, barras etc.).");
        r.bRemoveMascara = true;
        return r;
    }
    const QString t = valor.trimmed();
    if (t.isEmpty())
        return r;
    if (!PessoaFisica()) {
        if (t.size() < 14 || !ValidaCNPJ(t))
            r.sAviso = s("CNPJ digitado não é válido.");
    } else if (t.size() < 11 || !ValidaCPF(t)) {
        r.sAviso = s("CPF digitado não é válido.");
    }
    return r;
}

int TCadCli::IndIEPadrao(const QString& sPessoa)
{
    // A person buys as a consumer: an NF-e to a CPF named an ICMS payer is refused.
    return sPessoa.trimmed() == QLatin1String("J") ? 1 : 9;
}

void TCadCli::MudaPessoa(const QString& sNovo)
{
    const QString antes = Texto(QStringLiteral("CM_PES_SOA"));
    // The indicator follows the kind while it holds the other kind's default (or none).
    const auto segueIndicador = [&] {
        if (antes == sNovo || Texto(QStringLiteral("CM_PES_SOA")) != sNovo)
            return;
        const QVariant ind = Valor(QStringLiteral("CM_IND_IE"));
        if (ind.isNull() || ind.toInt() == IndIEPadrao(antes))
            DefineCampo(QStringLiteral("CM_IND_IE"), IndIEPadrao(sNovo));
    };
    if (antes != sNovo && !DefineCampo(QStringLiteral("CM_PES_SOA"), sNovo))
        return;
    if (sNovo == sPessoaAnt || Texto(QStringLiteral("CM_CNPJ_CLI")).trimmed().isEmpty()) {
        segueIndicador();
        return;
    }
    if (m_p.Mensagens().Pergunta(s("Ao alterar o TIPO do cliente o campo CNPJ/CPF será apagado. Deseja alterar o TIPO do cliente?"),
                                 QStringLiteral("Aviso")))
        DefineCampo(QStringLiteral("CM_CNPJ_CLI"), QString());
    else
        DefineCampo(QStringLiteral("CM_PES_SOA"), sNovo != QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("J"));
    segueIndicador();
}

// ---- hand-back ---------------------------------------------------------------------------------

void TCadCli::Devolve(bool bRotulo, bool bFechando)
{
    const int codigo = Codigo();
    if (codigo <= 0)
        return;
    const TVeiculoAtual v = VeiculoAtual ? VeiculoAtual() : TVeiculoAtual{};
    if (!Ativo() || (bFechando && v.iQuantidade <= 0)) {
        Devolvido.iCodCli = Devolvido.iCodCtr = -1;
    } else {
        Devolvido.iCodCli = codigo;
        Devolvido.iCodCtr = v.iCodCtr;
    }
    m_p.ClienteAtual.iCodCli = Devolvido.iCodCli;
    m_p.ClienteAtual.iCodCtr = Devolvido.iCodCtr;
    if (bRotulo && Ativo()) {
        Devolvido.sNome = Texto(QStringLiteral("CM_RAZ_SOC"));
        m_p.ClienteAtual.sNome = Devolvido.sNome;
    }
}

// ---- navigation by code ------------------------------------------------------------------------

int TCadCli::LeMaxCod()
{
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT MAX(CM_COD_CLI) FROM TAB_CAD_CLI"));
    iMaxCod = q.next() ? q.value(0).toInt() : 0;
    return iMaxCod;
}

void TCadCli::AbreEm(int iCodCli)
{
    LeMaxCod();
    if (iCodCli > 0) {
        Abre(iCodCli);
        return;
    }
    Abre(iMaxCod);
    Botoes.bAnterior = Botoes.bPrimeiro = true;
    Botoes.bProximo = Botoes.bUltimo = false;
}

void TCadCli::Primeiro()
{
    Abre(1);
}

void TCadCli::Anterior()
{
    const int atual = m_codAberto;
    const auto noPrimeiro = [this] {
        Botoes.bAnterior = Botoes.bPrimeiro = false;
        Botoes.bProximo = Botoes.bUltimo = true;
    };
    if (atual == 1 || atual - 1 < 0) {
        noPrimeiro();
        return;
    }
    Abre(atual - 1);
    if (atual - 1 == 1)
        noPrimeiro();
}

void TCadCli::Proximo()
{
    const int atual = m_codAberto;
    LeMaxCod();
    if (atual + 1 <= iMaxCod)
        Abre(atual + 1);
    if (atual + 1 >= iMaxCod) {
        Botoes.bAnterior = Botoes.bPrimeiro = true;
        Botoes.bProximo = Botoes.bUltimo = false;
    }
}

void TCadCli::Ultimo()
{
    LeMaxCod();
    Abre(iMaxCod);
}

void TCadCli::AtualizarRede()
{
    // Customers registered at other stations beyond the one shown can be reached again.
    LeMaxCod();
    if (iMaxCod > m_codAberto)
        Botoes.bProximo = Botoes.bUltimo = true;
}

// ---- quick search ------------------------------------------------------------------------------

bool TCadCli::BuscaNome(const QString& sTexto)
{
    if (sTexto.trimmed().isEmpty())
        return false;
    QSqlQuery q(m_p.DBAUTO());
    // The text is looked for as typed, as a parameter: none of its characters is SQL or a wildcard.
    q.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_CLI FROM TAB_CAD_CLI "
                             "WHERE POSITION(CAST(:T AS VARCHAR(150)) IN UPPER(CM_RAZ_SOC)) > 0 ORDER BY CM_COD_CLI"));
    q.bindValue(QStringLiteral(":T"), sTexto.toUpper());
    // A text longer than the column is in no name (and would not fit the parameter).
    bool achou = false;
    if (sTexto.size() <= 150) {
        Executa(q);
        achou = q.next();
    }
    if (!achou) {
        m_p.Mensagens().Aviso(s("NOME não encontrado."), QStringLiteral("Aviso"));
        return false;
    }
    return Abre(q.value(0).toInt());
}

bool TCadCli::BuscaPlaca(const QString& sTexto)
{
    if (sTexto.trimmed().isEmpty())
        return false;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT FIRST 1 V.CM_COD_CLI FROM TAB_CTR_CLI_VEC V "
                             "JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = V.CM_COD_CLI "
                             "WHERE POSITION(CAST(:T AS VARCHAR(20)) IN UPPER(V.CM_PLC_VEC)) > 0"));
    q.bindValue(QStringLiteral(":T"), sTexto.toUpper());
    bool achou = false;
    if (sTexto.size() <= 20) {
        Executa(q);
        achou = q.next();
    }
    if (!achou) {
        m_p.Mensagens().Aviso(s("PLACA não encontrada."), QStringLiteral("Aviso"));
        return false;
    }
    return Abre(q.value(0).toInt());
}

bool TCadCli::BuscaCodigo(QString& sTexto)
{
    if (sTexto.trimmed().isEmpty())
        return false;
    const int anterior = Codigo() > 0 ? Codigo() : 1;
    bool ok = false;
    int codigo = sTexto.trimmed().toInt(&ok);
    if (!ok) {
        m_p.Mensagens().Aviso(s("Digite apenas números."), QStringLiteral("Aviso"));
        sTexto.clear();
        codigo = 0;
    }
    if (Abre(codigo))
        return true;
    m_p.Mensagens().Aviso(s("O código não foi encontrado."), QStringLiteral("Aviso"));
    Abre(anterior);
    return false;
}

// ---- address -----------------------------------------------------------------------------------

bool TCadCli::PesquisaCEP()
{
    IMensagens& msg = m_p.Mensagens();
    sCampoFoco = QStringLiteral("CM_CEP_CLI");
    const QString cep = Texto(QStringLiteral("CM_CEP_CLI")).trimmed();
    if (cep.isEmpty()) {
        msg.Aviso(s("Nenhum CEP informado."), QStringLiteral("Aviso"));
        return false;
    }
    if ((!Texto(QStringLiteral("CM_LGR_DRO")).isEmpty() || !Texto(QStringLiteral("CM_BAI_CLI")).isEmpty())
        && !msg.Pergunta(s("As informações existentes (Endereço, Bairro, Cidade e UF) serão substituídas.\rDeseja continuar?"),
                         QStringLiteral("Pergunta")))
        return false;
    const std::optional<TEnderecoCEP> achado = Enderecos.PesquisaCEP ? Enderecos.PesquisaCEP(cep) : std::nullopt;
    if (!achado) {
        m_p.AvisaCEPNaoLocalizado();
        return false;
    }
    // The answer is taken whole: every field it fills is checked first, so a value a column cannot
    // keep is told once and leaves the address as it was.
    QList<QPair<QString, QVariant>> campos{{QStringLiteral("CM_COD_PAIS"), QStringLiteral("01058")},
                                           {QStringLiteral("CM_UF_CLI"), achado->sUF},
                                           {QStringLiteral("CM_BAI_CLI"), achado->sBairro.toUpper()}};
    if (const std::optional<TMunicipio> mun = Enderecos.DevolveCodMunIBGE ? Enderecos.DevolveCodMunIBGE(achado->sCidade, achado->sUF) : std::nullopt)
        campos << qMakePair(QStringLiteral("CM_CID_CLI"), QVariant(mun->nome))
               << qMakePair(QStringLiteral("CM_COD_MUN"), QVariant(mun->ibge));
    else
        campos << qMakePair(QStringLiteral("CM_CID_CLI"), QVariant(achado->sCidade));
    QString rua = achado->sRua.toUpper(); // as the street field keeps it
    const QString tipo = Enderecos.DevolveTipoLogradouro ? Enderecos.DevolveTipoLogradouro(rua) : QString();
    if (!tipo.trimmed().isEmpty() && Enderecos.LimpaTipoLogradouro)
        rua = Enderecos.LimpaTipoLogradouro(rua).trimmed();
    campos << qMakePair(QStringLiteral("CM_LGR_DRO"), QVariant(rua)) << qMakePair(QStringLiteral("CM_TIP_END"), QVariant(tipo));
    if (!DefineCampos(campos))
        return false;
    sCampoFoco = QStringLiteral("CM_NUM_END");
    return true;
}

bool TCadCli::AplicaMunicipio(const TMunicipio& municipio)
{
    return DefineCampos({{QStringLiteral("CM_UF_CLI"), municipio.uf},
                         {QStringLiteral("CM_CID_CLI"), municipio.nome},
                         {QStringLiteral("CM_COD_MUN"), municipio.ibge}});
}

bool TCadCli::DefineCampos(const QList<QPair<QString, QVariant>>& campos)
{
    if (m_linha.isEmpty() && m_estado == TEstado::Navegando)
        return false;
    // Checked as each would be set (upper case, digits of the document), nothing set yet.
    QList<Colunas::TValor> valores;
    for (const auto& [coluna, valor] : campos)
        valores.append({coluna, guardado(coluna, valor), rotulosCadCli().value(coluna),
                        regrasCadCli().value(coluna, Colunas::TRegra::Nenhuma)});
    const Colunas::TResultado r = Colunas::Verifica(m_p.DBAUTO(), kTabela, valores);
    if (!Colunas::Avisa(m_p.Mensagens(), r)) {
        sCampoFoco = r.sColuna;
        return false;
    }
    for (const auto& [coluna, valor] : campos)
        if (!DefineCampo(coluna, valor))
            return false;
    return true;
}

// ---- other services ----------------------------------------------------------------------------

void TCadCli::RestauraPessoa()
{
    const QVariant v = m_p.RecuperaStorage(kForm, kComp, kTipoComp, QStringLiteral("Text"));
    if (v.isValid() && !v.toString().isEmpty())
        sPessoa = v.toString();
}

void TCadCli::GuardaPessoa()
{
    m_p.CadastraStorage(kForm, kComp, kTipoComp, QStringLiteral("Text"), sPessoa);
}

std::unique_ptr<QAbstractItemModel> TCadCli::ClientesAtivosCSV()
{
    struct TColunaCSV {
        const char* titulo;
        const char* coluna;
    };
    static const TColunaCSV colunas[] = {
        {"Código", "CM_COD_CLI"},     {"Cliente", "CM_RAZ_SOC"},     {"Fantasia", "CM_FAN_TAS"},
        {"CNPJ/CPF", "CM_CNPJ_CLI"},  {"IE/RG", "CM_IE_CLI"},        {"Tel. 1", "CM_TEL1_CLI"},
        {"Tel. 2", "CM_TEL2_CLI"},    {"Celular 1", "CM_TC1_CLI"},   {"Celular 2", "CM_TC2_CLI"},
        {"Comercial", "CM_TCM_CLI"},  {"Fax", "CM_FAX_CLI"},         {"Rádio", "CM_RAD_CLI"},
        {"E-mail", "CM_MAIL_CLI"},    {"E-mail 2", "CM_MAIL2_CLI"},  {"E-mail Sped", "CM_MAIL_SPED"},
        {"CEP", "CM_CEP_CLI"},        {"UF", "CM_UF_CLI"},           {"Município", "CM_CID_CLI"},
        {"Endereço", "CM_END_CLI"},   {"Bairro", "CM_BAI_CLI"},      {"Data Nascimento", "CM_DAT_NAS"},
    };
    const int n = int(std::size(colunas));
    auto modelo = std::make_unique<QStandardItemModel>(0, n);
    QStringList lista;
    for (int c = 0; c < n; ++c) {
        modelo->setHeaderData(c, Qt::Horizontal, s(colunas[c].titulo));
        lista << QString::fromLatin1(colunas[c].coluna);
    }
    lista << QStringLiteral("CM_NUM_END");
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    Executa(q, QStringLiteral("SELECT %1 FROM TAB_CAD_CLI WHERE CM_ATI_VO = 'True' ORDER BY CM_COD_CLI")
                   .arg(lista.join(QStringLiteral(", "))));
    while (q.next()) {
        QList<QStandardItem*> linha;
        for (int c = 0; c < n; ++c) {
            const QString coluna = lista.at(c);
            QString v = q.value(c).toString();
            if (coluna == QLatin1String("CM_END_CLI")) { // the street line and its number
                const QString numero = q.value(n).toString();
                if (!numero.trimmed().isEmpty())
                    v += QStringLiteral(", ") + numero;
            } else if (coluna == QLatin1String("CM_DAT_NAS")) {
                v = q.value(c).isNull() ? QString() : q.value(c).toDate().toString(QStringLiteral("dd/MM/yyyy"));
            }
            linha << new QStandardItem(v);
        }
        modelo->appendRow(linha);
    }
    return modelo;
}

QString TCadCli::TextoLimite() const
{
    return Texto::FormatFloat(QStringLiteral("#,##0.00"), Valor(QStringLiteral("CM_LIM_CSG")).toDouble());
}

const QStringList& TCadCli::TiposEndereco()
{
    static const QStringList tipos = QStringLiteral(
        "AC AL AV BC BLR CAL CM CV DV EF ENT EPL ES ESC ESP EST GL JD LD LG PA PC PP PQ PQM PRO PS PSS PT PTE R ROD RP RPJ "
        "RV SV TN TV TVP VCP VD VE VEL VER VIA VL").split(QLatin1Char(' '));
    return tipos;
}

const QStringList& TCadCli::UFs()
{
    static const QStringList ufs = QStringLiteral(
        "AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO EX").split(QLatin1Char(' '));
    return ufs;
}

const QStringList& TCadCli::Operadoras()
{
    static const QStringList operadoras = {QStringLiteral("Aeiou"), QStringLiteral("Amazonia Celular"), QStringLiteral("Americel"),
                                           QStringLiteral("BrasilTelecom"), QStringLiteral("Claro"), QStringLiteral("Ctbc"),
                                           QStringLiteral("Nextel"), QStringLiteral("Oi"), QStringLiteral("Tim"),
                                           QStringLiteral("Vivo")};
    return operadoras;
}
