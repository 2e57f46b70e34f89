#include "services/CadSv.h"

#include "dfe/nfse/IndOpNacional.h"

#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "services/RecalcSv.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"
#include "core/Mensagens.h"
#include "context/RegrasUnicas.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlField>
#include <QSqlQuery>

namespace {

const QString kTabelaCadSv = QStringLiteral("TAB_CAD_SV");
const QString kChaveCadSv = QStringLiteral("CM_COD_SV");
const QString kNaoSalvouCadSv = s("Não foi possível salvar o registro. Tente novamente.");
const QString kSalveAntes = s("Salve ou cancele as alterações no cadastro de serviços antes de utilizar essa função.");
const QString kSalveValidar = s("Salve as alterações no cadastro de serviços para validar a operação.");

// What a duplicate takes from its source. The fiscal-printer lock CM_SRZ_ECF stays behind: the
// copy has no code yet and must be able to get one.
const QStringList kCopiadosCadSv = {
    QStringLiteral("CM_VAL_ALQ"),     QStringLiteral("CM_VAL_CUST"),     QStringLiteral("CM_VAL_SV"),
    QStringLiteral("CM_PER_CMS"),     QStringLiteral("CM_LMB_REV"),      QStringLiteral("CM_STA_TUS"),
    QStringLiteral("CM_TRI_BUT"),     QStringLiteral("CM_CST"),          QStringLiteral("CM_COD_TIP"),
    QStringLiteral("CM_COD_CLA"),     QStringLiteral("CM_DUR_CAO"),      QStringLiteral("CM_NOM_SV"),
    QStringLiteral("CM_GAR_TIA"),     QStringLiteral("CM_COD_LST_SV"),   QStringLiteral("CM_SV_ECF"),
    QStringLiteral("CM_APL_SV"),      QStringLiteral("CM_DES_SV"),       QStringLiteral("CM_VAL_MIN"),
    QStringLiteral("CM_POR_CNT_TRIB"), QStringLiteral("CM_FONTE_TRIB"),  QStringLiteral("CM_IPPT"),
    QStringLiteral("CM_PIS_PDR"),     QStringLiteral("CM_PIS_ST_PDR"),   QStringLiteral("CM_COFINS_PDR"),
    QStringLiteral("CM_COFINS_ST_PDR"), QStringLiteral("CM_SOT_TRIB_ISSQN"),
};

// A service's own code may not repeat: checked before the save, and held by the unique index of
// its key column (scripts 0620-0623) when another station stored the code after the check.
const QString kIndiceCodigoCadSv = QStringLiteral("UNQ_CAD_SV_COD");
QString codigoRepetidoCadSv(bool bNovo)
{
    return bNovo ? s("Esse código de serviço já foi cadastrado, o programa não permite dois códigos de serviços repetidos.")
                 : s("Esse código de serviço ja foi cadastrado, o programa não permite dois códigos de serviços repetidos.");
}

// The captions of the register's fields, for the notice of a value the column cannot keep.
const QHash<QString, QString>& rotulosCadSv()
{
    static const QHash<QString, QString> r = {
        {QStringLiteral("CM_NOM_SV"), s("Serviço")},
        {QStringLiteral("CM_COD_SVS"), s("Código")},
        {QStringLiteral("CM_DES_SV"), s("Descrição")},
        {QStringLiteral("CM_APL_SV"), s("Aplicação")},
        {QStringLiteral("CM_GAR_TIA"), QStringLiteral("Garantia")},
        {QStringLiteral("CM_LMB_REV"), QStringLiteral("Lembrete")},
        {QStringLiteral("CM_DUR_CAO"), s("Duração em minutos")},
        {QStringLiteral("CM_VAL_CUST"), QStringLiteral("Valor de Custo")},
        {QStringLiteral("CM_VAL_SV"), s("Valor do Serviço")},
        {QStringLiteral("CM_PER_CMS"), s("Comissão %")},
        {QStringLiteral("CM_POR_CNT_TRIB"), QStringLiteral("% aproximada de tributos")},
        {QStringLiteral("CM_VAL_ALQ"), s("Alíquota")},
        {QStringLiteral("CM_COD_LST_SV"), s("Lista de serviços")},
        {QStringLiteral("CM_COD_SV_NFE"), s("Código do serviço")},
        {QStringLiteral("CM_NUM_PROC_SV"), s("Processo Judicial Administrativo")},
        {QStringLiteral("CM_FONTE_TRIB"), QStringLiteral("Fonte")},
        {QStringLiteral("CM_NBS"), QStringLiteral("NBS")},
        {QStringLiteral("CM_IND_OP"), s("Indicador de operação")},
    };
    return r;
}

bool vazio(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

} // namespace

TCadSv::TCadSv(TDMPrincipal& principal) : m_p(principal)
{
    m_vazio = m_p.DBAUTO().record(kTabelaCadSv);
}

// ---- the row -----------------------------------------------------------------------------------

bool TCadSv::Abre(int iCodSv)
{
    ++m_aberturas;
    m_estado = TEstado::Navegando;
    m_modificado = false;
    m_linha.clear();
    m_gravada.clear();
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT * FROM TAB_CAD_SV WHERE CM_COD_SV = :COD"));
    q.bindValue(QStringLiteral(":COD"), iCodSv);
    Executa(q);
    if (!q.next())
        return false;
    m_linha = q.record();
    m_gravada = m_linha;
    iClassAnt = m_linha.value(QStringLiteral("CM_COD_CLA")).toInt();
    return true;
}

int TCadSv::Codigo() const
{
    return m_linha.isEmpty() ? 0 : m_linha.value(kChaveCadSv).toInt();
}

QVariant TCadSv::Valor(const QString& coluna) const
{
    return m_linha.isEmpty() ? QVariant() : m_linha.value(coluna);
}

QVariant TCadSv::nulo(const QString& coluna) const
{
    return QVariant(m_vazio.field(coluna).metaType());
}

bool TCadSv::DefineCampo(const QString& coluna, const QVariant& valor)
{
    if (m_vazio.indexOf(coluna) < 0 || coluna == kChaveCadSv || !TemServico())
        return false;
    QVariant v = valor;
    if (coluna == QLatin1String("CM_NOM_SV") || coluna == QLatin1String("CM_COD_SVS"))
        v = v.toString().toUpper();
    // The NBS as the official table prints it (1.1403.10.00) is its nine digits.
    if (coluna == QLatin1String("CM_NBS") && !vazio(v))
        v = zvnfs::Nacional::Nbs(v.toString());
    if (vazio(v))
        v = nulo(coluna);
    const QVariant atual = m_linha.value(coluna);
    if (vazio(atual) && vazio(v))
        return true;
    if (!vazio(atual) && !vazio(v) && atual.toString() == v.toString())
        return true;
    // What the column cannot keep is refused before an edit starts; a number typed as text is
    // read in the Brazilian form.
    if (!Colunas::Aceita(m_p.Mensagens(), m_p.DBAUTO(), kTabelaCadSv, coluna, v, rotulosCadSv().value(coluna),
                         coluna == QLatin1String("CM_NOM_SV") ? Colunas::TRegra::Nome : Colunas::TRegra::Nenhuma)) {
        sCampoFoco = coluna;
        return false;
    }
    if (m_estado == TEstado::Navegando && !Edita())
        return false;
    m_linha.setValue(coluna, v);
    m_modificado = true;
    return true;
}

// ---- dataset events ----------------------------------------------------------------------------

void TCadSv::novaLinha()
{
    ++m_aberturas;
    m_linha = m_vazio;
    for (int i = 0; i < m_linha.count(); ++i)
        m_linha.setValue(i, QVariant(m_linha.field(i).metaType()));
    m_linha.setValue(QStringLiteral("CM_COD_CLA"), 1);
    m_linha.setValue(QStringLiteral("CM_DUR_CAO"), 0);
    m_linha.setValue(QStringLiteral("CM_VAL_MIN"), QStringLiteral("N"));
    m_linha.setValue(QStringLiteral("CM_VAL_SV"), 0.0);
    m_linha.setValue(QStringLiteral("CM_LMB_REV"), 0);
    m_linha.setValue(QStringLiteral("CM_STA_TUS"), QStringLiteral("AT"));
    m_linha.setValue(QStringLiteral("CM_POR_CNT_TRIB"), 0.0);
    for (const char* c : {"CM_PIS_PDR", "CM_PIS_ST_PDR", "CM_COFINS_PDR", "CM_COFINS_ST_PDR"})
        m_linha.setValue(QString::fromLatin1(c), QStringLiteral("N"));
    m_estado = TEstado::Inserindo;
    m_modificado = false;
    iClassAnt = 1;
}

bool TCadSv::Novo()
{
    if (m_estado != TEstado::Navegando)
        return false;
    novaLinha();
    return true;
}

bool TCadSv::Edita()
{
    if (m_estado != TEstado::Navegando)
        return true;
    if (m_linha.isEmpty())
        return false;
    m_estado = TEstado::Editando;
    return true;
}

void TCadSv::Cancela()
{
    if (m_estado == TEstado::Navegando)
        return;
    m_linha = m_gravada;
    m_estado = TEstado::Navegando;
    m_modificado = false;
    iClassAnt = m_linha.isEmpty() ? 0 : m_linha.value(QStringLiteral("CM_COD_CLA")).toInt();
}

bool TCadSv::recusa(const QString& texto, const QString& campo)
{
    sCampoFoco = campo;
    m_p.Mensagens().Aviso(texto, kAviso);
    return false;
}

bool TCadSv::codigoEmUso(const QString& sCodigo, int iExceto) const
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_SV WHERE TRIM(CM_COD_SVS) = :COD AND CM_COD_SV <> :EXCETO"));
    q.bindValue(QStringLiteral(":COD"), sCodigo);
    q.bindValue(QStringLiteral(":EXCETO"), iExceto);
    Executa(q);
    return q.next() && q.value(0).toInt() > 0;
}

bool TCadSv::cabe()
{
    const Colunas::TResultado r = Colunas::VerificaRegistro(m_p.DBAUTO(), kTabelaCadSv, m_linha, rotulosCadSv());
    if (Colunas::Avisa(m_p.Mensagens(), r))
        return true;
    sCampoFoco = r.sColuna;
    return false;
}

bool TCadSv::antesDoPost()
{
    // Every value typed fits its column before any is looked up or worked on.
    // The national NFS-e's codes are checked before the column would cut them.
    if (const QString nbs = Texto(QStringLiteral("CM_NBS")).trimmed(); !nbs.isEmpty()) {
        if (const QString r = zvnfs::Nacional::RecusaNbs(nbs); !r.isEmpty())
            return recusa(r, QStringLiteral("CM_NBS"));
    }
    if (const QString op = Texto(QStringLiteral("CM_IND_OP")).trimmed(); !op.isEmpty())
        if (const QString r = zvnfs::Nacional::RecusaIndOp(op); !r.isEmpty())
            return recusa(r, QStringLiteral("CM_IND_OP"));
    if (!cabe())
        return false;
    const auto inteiro = [this](const char* c) { return m_linha.value(QString::fromLatin1(c)).toInt(); };
    if (Texto(QStringLiteral("CM_NOM_SV")).trimmed().isEmpty())
        return recusa(s("O campo serviço deve ser preenchido."), QStringLiteral("CM_NOM_SV"));
    if (inteiro("CM_GAR_TIA") < 0)
        return recusa(s("A garantia não pode ser menor que zero."), QStringLiteral("CM_NOM_SV"));
    if (inteiro("CM_LMB_REV") < 0)
        return recusa(s("O lembrete de revisão não pode ser menor que zero."), QStringLiteral("CM_LMB_REV"));
    const QString codigo = Texto(QStringLiteral("CM_COD_SVS")).trimmed().toUpper();
    if (!codigo.isEmpty()) {
        const bool bNovo = m_estado == TEstado::Inserindo;
        if (codigoEmUso(codigo, bNovo ? 0 : Codigo()))
            return recusa(codigoRepetidoCadSv(bNovo), QStringLiteral("CM_COD_SVS"));
    }
    // A value by the minute always equals duration times the class's value, whatever changed it.
    // A value worked out past its column is refused as a typed one is.
    if (PorMinuto())
        return reprecifica();
    return true;
}

void TCadSv::grava(bool bNovo)
{
    QStringList colunas, marcas;
    QVariantMap valores;
    for (int i = 0; i < m_linha.count(); ++i) {
        const QString coluna = m_linha.fieldName(i);
        // The column names come from the table's own record in the engine's catalogue.
        if (coluna == kChaveCadSv)
            continue;
        if (bNovo && m_linha.value(i).isNull())
            continue;
        const QString marca = QStringLiteral("V%1").arg(valores.size());
        colunas << coluna;
        marcas << marca;
        valores.insert(marca, m_linha.value(i));
    }
    if (bNovo) {
        QStringList pontos;
        for (const QString& m : marcas)
            pontos << QLatin1Char(':') + m;
        QString erro;
        const QString sql = QStringLiteral("INSERT INTO TAB_CAD_SV (CM_COD_SV, %1) VALUES (:CHAVE, %2)")
                                .arg(colunas.join(QStringLiteral(", ")), pontos.join(QStringLiteral(", ")));
        // Another station's key makes the helper take the next one; the code's index refusing the
        // row is no such clash, and its text goes up to the save.
        const int chave = RegrasUnicas::InsereIncrementa(m_p, kTabelaCadSv, kChaveCadSv, sql, valores, &erro);
        if (chave <= 0)
            throw TErroBanco(erro.isEmpty() ? kNaoSalvouCadSv : erro);
        m_linha.setValue(kChaveCadSv, chave);
        return;
    }
    QStringList atribuicoes;
    for (int i = 0; i < colunas.size(); ++i)
        atribuicoes << colunas.at(i) + QStringLiteral(" = :") + marcas.at(i);
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("UPDATE TAB_CAD_SV SET %1 WHERE CM_COD_SV = :CHAVE").arg(atribuicoes.join(QStringLiteral(", "))));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    q.bindValue(QStringLiteral(":CHAVE"), Codigo());
    Executa(q);
    // Another station may have removed the row meanwhile: an update of nothing saved nothing.
    if (q.numRowsAffected() == 0)
        throw TErroBanco(s("Esse serviço não existe mais no cadastro; as alterações não foram salvas."));
}

bool TCadSv::Salva()
{
    if (m_estado == TEstado::Navegando)
        return true;
    sCampoFoco.clear();
    const QSqlRecord digitada = m_linha;
    const bool bNovo = m_estado == TEstado::Inserindo;
    try {
        if (!antesDoPost()) {
            m_linha = digitada;
            return false;
        }
        TUnitOfWork uow(m_p.DBAUTO());
        grava(bNovo);
        uow.Confirma();
    } catch (const TErroBanco& e) {
        m_linha = digitada;
        if (RegrasUnicas::IndiceRecusado(e.Mensagem()) == kIndiceCodigoCadSv)
            return recusa(codigoRepetidoCadSv(bNovo), QStringLiteral("CM_COD_SVS"));
        if (e.Mensagem() == kNaoSalvouCadSv)
            m_p.Mensagens().Aviso(kNaoSalvouCadSv, kAviso);
        else
            m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    m_estado = TEstado::Navegando;
    m_modificado = false;
    m_gravada = m_linha;
    iClassAnt = m_linha.value(QStringLiteral("CM_COD_CLA")).toInt();
    LeLimites();
    return true;
}

bool TCadSv::PedeSalvar()
{
    if (m_estado == TEstado::Navegando)
        return true;
    return PedeSalvarAntes(m_p, [this] { return Salva(); });
}

bool TCadSv::Fecha()
{
    if (!pendenteDigitado())
        return true;
    if (m_p.Mensagens().Pergunta(s("Os dados do cadastro de serviço foram alterados deseja salva-los?"), QStringLiteral("Pergunta")))
        return Salva();
    Cancela();
    return true;
}

bool TCadSv::pendenteDigitado()
{
    if (m_estado == TEstado::Navegando)
        return false;
    // A new row nobody typed in is only the register's resting state: dropped unasked.
    if (!m_modificado) {
        Cancela();
        return false;
    }
    return true;
}

bool TCadSv::deixaPendente()
{
    if (!pendenteDigitado())
        return true;
    return PedeSalvar();
}

// ---- navigation --------------------------------------------------------------------------------

void TCadSv::LeLimites()
{
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT MAX(CM_COD_SV) FROM TAB_CAD_SV"));
    iMaxCod = q.next() ? q.value(0).toInt() : 0;
    Executa(q, QStringLiteral("SELECT MIN(CM_COD_SV) FROM TAB_CAD_SV"));
    iMinCod = q.next() ? q.value(0).toInt() : 0;
}

void TCadSv::AbreInicial(int iCodAbre)
{
    LeLimites();
    Abre(iCodAbre > 0 ? iCodAbre : iMaxCod);
}

bool TCadSv::abreLimite(bool bMenor)
{
    if (!deixaPendente())
        return false;
    LeLimites();
    Abre(bMenor ? iMinCod : iMaxCod);
    return true;
}

bool TCadSv::Primeiro()
{
    return abreLimite(true);
}

bool TCadSv::Ultimo()
{
    return abreLimite(false);
}

bool TCadSv::AbreServico(int iCodSv)
{
    if (!deixaPendente())
        return false;
    LeLimites();
    Abre(iCodSv);
    return true;
}

bool TCadSv::abreVizinho(bool bAbaixo)
{
    if (!deixaPendente())
        return false;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(bAbaixo ? QStringLiteral("SELECT MAX(CM_COD_SV) FROM TAB_CAD_SV WHERE CM_COD_SV < :ATUAL")
                      : QStringLiteral("SELECT MIN(CM_COD_SV) FROM TAB_CAD_SV WHERE CM_COD_SV > :ATUAL"));
    q.bindValue(QStringLiteral(":ATUAL"), Codigo());
    Executa(q);
    // Nothing on that side: the end of that side, as "Primeiro" or "Último" would open it.
    if (!q.next() || q.value(0).isNull())
        return abreLimite(bAbaixo);
    const int vizinho = q.value(0).toInt();
    LeLimites();
    Abre(vizinho);
    return true;
}

bool TCadSv::Anterior()
{
    return abreVizinho(true);
}

bool TCadSv::Proximo()
{
    return abreVizinho(false);
}

TCadSv::TBotoes TCadSv::VerificaNavigator() const
{
    TBotoes b;
    const int atual = m_estado == TEstado::Inserindo ? 0 : Codigo();
    if (atual >= iMaxCod) {
        b.bProximo = b.bUltimo = false;
    } else if (atual <= iMinCod) {
        b.bAnterior = b.bPrimeiro = false;
    }
    return b;
}

// ---- value by the minute -----------------------------------------------------------------------

TCentavos TCadSv::ValorPorMinuto(int iDuracao, double dValorMinuto)
{
    return TCentavos::DeReais(iDuracao * dValorMinuto);
}

TCentavos TCadSv::ValorMinutoClasse(int iCodCla) const
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_VAL_MIN FROM TAB_CAD_CLA WHERE CM_COD_CLA = :COD"));
    q.bindValue(QStringLiteral(":COD"), iCodCla);
    Executa(q);
    return q.next() ? TCentavos::DeColuna(q.value(0)) : TCentavos();
}

bool TCadSv::reprecifica()
{
    const TCentavos valor = ValorPorMinuto(m_linha.value(QStringLiteral("CM_DUR_CAO")).toInt(),
                                           ValorMinutoClasse(m_linha.value(QStringLiteral("CM_COD_CLA")).toInt()).Reais());
    if (m_linha.value(QStringLiteral("CM_VAL_SV")).toDouble() != valor.Reais() || m_linha.value(QStringLiteral("CM_VAL_SV")).isNull())
        return DefineCampo(QStringLiteral("CM_VAL_SV"), valor.ParaColuna());
    return true;
}

bool TCadSv::AlternaValorMinuto()
{
    if (!TemServico())
        return false;
    if (Texto(QStringLiteral("CM_VAL_MIN")).trimmed() == QLatin1String("N")) {
        if (!m_p.Mensagens().Pergunta(s("Deseja alterar o valor desse serviço para: CALCULO POR MINUTO/CLASSE"), QStringLiteral("Pergunta")))
            return false;
        DefineCampo(QStringLiteral("CM_VAL_MIN"), QStringLiteral("S"));
        reprecifica();
    } else {
        // Back to a typed value: the amount stays as it was last worked out.
        DefineCampo(QStringLiteral("CM_VAL_MIN"), QStringLiteral("N"));
    }
    Salva();
    return PorMinuto();
}

bool TCadSv::MudaDuracao(int iDuracao)
{
    if (!TemServico())
        return false;
    DefineCampo(QStringLiteral("CM_DUR_CAO"), iDuracao);
    if (!PorMinuto())
        return true;
    reprecifica();
    return Salva();
}

bool TCadSv::MudaClasse(int iCodCla)
{
    if (!TemServico())
        return false;
    const bool bMudou = iCodCla != iClassAnt;
    DefineCampo(QStringLiteral("CM_COD_CLA"), iCodCla);
    iClassAnt = iCodCla;
    if (!bMudou || !PorMinuto())
        return true;
    reprecifica();
    return Salva();
}

bool TCadSv::EditaClasses(const std::function<void()>& abreClasses,
                          const std::function<void(const QList<bool>& classes, int iTot)>& abreRecalc)
{
    if (pendenteDigitado() && !Salva())
        return false;
    const int atual = Codigo();
    const QList<TCentavos> antes = TRecalcSv::ValoresClasses(m_p);
    if (abreClasses)
        abreClasses();
    const QList<TCentavos> depois = TRecalcSv::ValoresClasses(m_p);
    const TRecalcSv::TPlano plano = TRecalcSv::Planeja(m_p, antes, depois);
    if (!plano.Vazio() && abreRecalc)
        abreRecalc(plano.classes, plano.iTot);
    if (atual > 0)
        Abre(atual);
    return true;
}

// ---- type, inactive flag, code -----------------------------------------------------------------

bool TCadSv::SemAlteracoes()
{
    if (!pendenteDigitado())
        return true;
    m_p.Mensagens().Aviso(kSalveAntes, kAviso);
    return false;
}

bool TCadSv::RemoveTipo()
{
    if (!TemServico()) {
        m_p.Mensagens().Aviso(s("Nenhum serviço selecionado para utilizar essa função."), kAviso);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja remover o TIPO desse serviço?"), QStringLiteral("Pergunta")))
        return false;
    return DefineCampo(QStringLiteral("CM_COD_TIP"), -1);
}

bool TCadSv::MudaStatus()
{
    if (!TemServico())
        return false;
    IMensagens& msg = m_p.Mensagens();
    if (!Inativo()) {
        if (!msg.Pergunta(s("Deseja definir esse serviço como INATIVO."), kAviso))
            return false;
        DefineCampo(QStringLiteral("CM_STA_TUS"), QStringLiteral("IN"));
        msg.Aviso(kSalveValidar, kAviso);
        return true;
    }
    if (!msg.Pergunta(s("Deseja definir esse serviço como ATIVO."), kAviso))
        return true;
    DefineCampo(QStringLiteral("CM_STA_TUS"), QStringLiteral("AT"));
    msg.Aviso(kSalveValidar, kAviso);
    return false;
}

bool TCadSv::RecusaTeclaCodigo()
{
    if (!CodigoTravado())
        return false;
    m_p.Mensagens().Aviso(s("O código de um serviço já enviado para a impressora fiscal não pode ser alterado."), kAviso);
    if (!Inativo())
        m_p.Mensagens().Aviso(s("Você pode INATIVAR esse serviço e criar um novo serviço idêntico a esse e alterar o seu código."), kAviso);
    return true;
}

bool TCadSv::CodigoRepetido(const QString& sCodigo)
{
    const QString codigo = sCodigo.trimmed().toUpper();
    if (codigo.isEmpty())
        return false;
    if (!codigoEmUso(codigo, Codigo()))
        return false;
    recusa(codigoRepetidoCadSv(false), QStringLiteral("CM_COD_SVS"));
    return true;
}

// ---- duplication -------------------------------------------------------------------------------

bool TCadSv::Duplica()
{
    if (pendenteDigitado() && !PedeSalvar())
        return false;
    if (Codigo() <= 0) {
        m_p.Mensagens().Aviso(s("Cadastre um Serviço antes de utilizar essa função."), QStringLiteral("AVISO"));
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja duplicar esse serviço?"), QStringLiteral("Pergunta")))
        return false;
    const QSqlRecord origem = m_linha;
    novaLinha();
    for (const QString& c : kCopiadosCadSv)
        m_linha.setValue(c, origem.value(c));
    m_modificado = true;
    // The same rules as a typed service; the copy's one row goes in its own unit of work.
    if (!Salva())
        return false;
    m_p.Mensagens().Aviso(s("Serviço duplicado."), kAviso);
    return true;
}

// ---- quick search ------------------------------------------------------------------------------

void TConsultaSv::Prepara(QSqlQuery& q) const
{
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
}

TConsultaSv TCadSv::ConsultaBusca(const TBuscaSv& busca, bool bContagem)
{
    TConsultaSv c;
    const QString coluna = busca.bCodigo ? QStringLiteral("UPPER(CM_COD_SVS)") : QStringLiteral("UPPER(CM_NOM_SV)");
    const QString texto = busca.sTexto.toUpper();
    const QString padrao = busca.bComecaCom ? texto + QLatin1Char('%') : QLatin1Char('%') + texto + QLatin1Char('%');
    // The inactive condition is one parenthesised term, so it holds for every match.
    QString filtro = QStringLiteral("CM_COD_SV > 0");
    if (!busca.bInativos)
        filtro += QStringLiteral(" AND (CM_STA_TUS IS NULL OR CM_STA_TUS <> 'IN')");
    filtro += QStringLiteral(" AND ") + FiltroLike::Condicao(coluna, padrao, c.valores);
    c.sql = (bContagem ? QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_SV WHERE ")
                       : QStringLiteral("SELECT CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_VAL_SV FROM TAB_CAD_SV WHERE ")) +
            filtro;
    return c;
}

TCadSv::TResultadoBusca TCadSv::Pesquisa(const TBuscaSv& busca, int* iQtd)
{
    if (iQtd)
        *iQtd = 0;
    sCampoFoco.clear();
    if (pendenteDigitado()) {
        m_p.Mensagens().Aviso(kSalveAntes, kAviso);
        return TResultadoBusca::Recusada;
    }
    if (busca.sTexto.trimmed().isEmpty()) {
        recusa(s("Nenhum texto a ser pesquisado."), QStringLiteral("Texto"));
        return TResultadoBusca::Recusada;
    }
    QSqlQuery q(m_p.DBAUTO());
    ConsultaBusca(busca, true).Prepara(q);
    Executa(q);
    const int qtd = q.next() ? q.value(0).toInt() : 0;
    if (iQtd)
        *iQtd = qtd;
    if (qtd == 0) {
        m_p.Mensagens().Aviso(busca.bCodigo ? s("O código não foi encontrado.") : s("A descrição não foi encontrada."), kAviso);
        return TResultadoBusca::Nenhum;
    }
    if (qtd > 1)
        return TResultadoBusca::Varios;
    ConsultaBusca(busca, false).Prepara(q);
    Executa(q);
    if (!q.next())
        return TResultadoBusca::Nenhum;
    Abre(q.value(0).toInt());
    return TResultadoBusca::Um;
}

// ---- lookups -----------------------------------------------------------------------------------

QList<TItemCadSv> TCadSv::Tipos() const
{
    QList<TItemCadSv> r;
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_COD_TIP, CM_DES_TIP FROM TAB_TIP_SV ORDER BY CM_COD_TIP"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), TCentavos()});
    return r;
}

QList<TItemCadSv> TCadSv::Classes() const
{
    QList<TItemCadSv> r;
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_COD_CLA, CM_DES_CLA, CM_VAL_MIN FROM TAB_CAD_CLA ORDER BY CM_COD_CLA"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), TCentavos::DeColuna(q.value(2))});
    return r;
}
