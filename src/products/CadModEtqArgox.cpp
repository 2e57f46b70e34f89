/*
 * Lists, edits and imports the models of Argox labels. The editor keeps the model's own data in
 * memory and its fields in a register filtered by the model's code, so the two are saved by
 * different paths. A model must be stored before it can take fields, since each field row carries
 * the model's code. After a save everything is read again from the database, which also resets the
 * editing state. The import fills the same model and goes through the same save, then adds its
 * fields one at a time.
 */
#include "products/CadModEtqArgox.h"

#include "products/ArgoxIni.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/RegrasUnicas.h"
#include "ui/Cadastro.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

const QString kTabelaCamposArgox = QStringLiteral("TAB_CAMPOS_MODELO_ARGOX");
// Compared with the index a failed write reports, so that a repeated name can be told apart from
// other database errors.
const QString kIndiceNomeArgox = QStringLiteral("IDX_MOD_ETQ_ARGOX_NOME");

// Shared by the check made before writing and by the index's refusal of an insert or an update, so
// the user reads the same words in each case.
QString msgNomeRepetidoArgox()
{
    return s("Essa DESCRIÇÃO de modelo já foi utilizada. O programa não permite modelos com descrições repetidas.");
}

// The letters of tipobarra: the kind each imports as, and the notice of one no longer printed.
struct TLetraBarrasArgox {
    QChar letra;
    int iTipo;
    const char* sAntigo; // the old kind's name, for the notice; null when still printed
    const char* sNovo;
};
// A letter that is not listed, such as K, matches nothing, and the import then keeps its starting
// choice of kind 1 without text. A listed letter sets its own kind and prints the text: J gives
// kind 5 with a notice, D gives kind 5 silently.
const TLetraBarrasArgox kLetrasBarrasArgox[] = {
    {u'A', 1, nullptr, nullptr},
    {u'B', 3, nullptr, nullptr},
    {u'C', 4, nullptr, nullptr},
    {u'D', 5, nullptr, nullptr},
    {u'E', 7, nullptr, nullptr},
    {u'F', 9, nullptr, nullptr},
    {u'G', 10, nullptr, nullptr},
    {u'H', 1, "HBic", "3 of 9"},
    {u'I', 1, "Code I", "3 of 9"},
    {u'J', 5, "I25 With Checksum", "2 of 5 (I25)"},
    {u'L', 5, "I25 With Checksum & Bearer", "2 of 5 (I25)"},
    {u'M', 1, "UPC2", "3 of 9"},
    {u'N', 1, "UPC5", "3 of 9"},
    {u'O', 1, "Code 93", "3 of 9"},
    {u'Q', 1, "UCC/EAN 128", "3 of 9"},
    {u'R', 1, "UCC/EAN 128K", "3 of 9"},
    {u'T', 1, "Telepen", "3 of 9"},
};

// The rotation of an old section: posicao 1 to 4 is 0 to 3 ("0º" ... "270º").
int orientacaoIniArgox(const TArgoxIni& ini, const QString& sSecao)
{
    const int iPosicao = ini.Inteiro(sSecao, QStringLiteral("posicao"), 0);
    // A posicao of 3 gives 2, one of 9 is held at 3, and 0 or less gives 0.
    return iPosicao <= 0 ? 0 : std::min(iPosicao - 1, 3);
}

} // namespace

// ---- the list ------------------------------------------------------------------------------------

bool TModelosEtqArgox::PodeAlterar(int iCod)
{
    // Codes of stored models start at 1, so 0 and -1 both mean that nothing is selected.
    if (iCod > 0)
        return true;
    m_p.Mensagens().Aviso(s("Nenhum MODELO selecionado para ser alterado."), kAviso);
    return false;
}

bool TModelosEtqArgox::Exclui(int iCod)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCod <= 0) {
        msg.Aviso(s("Nenhum MODELO selecionado para ser excluído."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja remover o MODELO de etiqueta ARGOX selecionado?"), kPergunta))
        return false;
    m_tabelas.ExcluiModelo(iCod);
    msg.Aviso(s("O MODELO foi excluído com sucesso."), kAviso);
    return true;
}

// ---- the editor ----------------------------------------------------------------------------------

TCadModEtqArgox::TCadModEtqArgox(TDMPrincipal& principal, QObject* parent)
    : QObject(parent), m_p(principal), m_tabelas(principal)
{
    // The register holds the fields of one model at a time, by the MODELO parameter. It starts at
    // -1, and abreCampos sets the real code before each opening.
    m_campos = std::make_unique<TCadastro>(
        principal,
        TDefCadastro{kTabelaCamposArgox,
                     QStringLiteral("CM_COD_CAMPO_MODELO_ARGOX"),
                     {QStringLiteral("CM_COD_MOD_ETQ_ARGOX"), QStringLiteral("CM_COD_CAMPO_ARGOX"),
                      QStringLiteral("CM_DESCRICAO"), QStringLiteral("CM_QTD_LETRAS"), QStringLiteral("CM_POS_INI"),
                      QStringLiteral("CM_FONTE"), QStringLiteral("CM_ESCALA_HORIZONTAL"),
                      QStringLiteral("CM_ESCALA_VERTICAL"), QStringLiteral("CM_POS_HORIZONTAL"),
                      QStringLiteral("CM_POS_VERTICAL"), QStringLiteral("CM_ORIENTACAO"),
                      QStringLiteral("CM_COD_TIPO_BARRAS_ARGOX"), QStringLiteral("CM_ALTURA_BARRAS"),
                      QStringLiteral("CM_ESTILO_BARRAS")},
                     QStringLiteral("CM_COD_CAMPO_MODELO_ARGOX"),
                     QStringLiteral("CM_COD_MOD_ETQ_ARGOX = :MODELO"),
                     {{QStringLiteral("MODELO"), -1}}},
        this);
    m_campos->MsgChave = s("Não foi possível salvar o CAMPO. Tente novamente.");
    m_campos->Rotulo(QStringLiteral("CM_DESCRICAO"), s("Descrição"));
    m_campos->Rotulo(QStringLiteral("CM_QTD_LETRAS"), s("Caracteres"));
    m_campos->Rotulo(QStringLiteral("CM_POS_INI"), s("Posição Inicial"));
    m_campos->Rotulo(QStringLiteral("CM_POS_HORIZONTAL"), s("Posição Horizontal"));
    m_campos->Rotulo(QStringLiteral("CM_POS_VERTICAL"), s("Posição Vertical"));
    m_campos->Rotulo(QStringLiteral("CM_ESCALA_HORIZONTAL"), s("Escala Horizontal"));
    m_campos->Rotulo(QStringLiteral("CM_ESCALA_VERTICAL"), s("Escala Vertical"));
    m_campos->Rotulo(QStringLiteral("CM_ALTURA_BARRAS"), s("Altura"));
    // The printers know multipliers 0 to 24 only ("0" to "9", "A" to "O").
    m_campos->AntesDeSalvar = [](TCadastro& c) -> QString {
        for (const char* sCampo : {"CM_ESCALA_HORIZONTAL", "CM_ESCALA_VERTICAL"}) {
            const QVariant v = c.Valor(QString::fromLatin1(sCampo));
            bool ok = false;
            // Only whole numbers convert: "24" passes, "25" and "2.5" are refused. A null or blank
            // scale is let through.
            const int i = v.toString().trimmed().toInt(&ok);
            if (!v.isNull() && !v.toString().trimmed().isEmpty() && (!ok || i < 0 || i > 24)) {
                c.RecusaNoCampo(QString::fromLatin1(sCampo));
                return s("A ESCALA deve ser um número de 0 a 24.");
            }
        }
        return {};
    };
    // Both lists are read once, here; AdicionaCampoProduto later searches the product fields in
    // memory and not in the database.
    m_tipos = m_tabelas.TiposBarras();
    m_camposProduto = m_tabelas.CamposProduto();
}

TCadModEtqArgox::~TCadModEtqArgox() = default;

void TCadModEtqArgox::abreCampos()
{
    // A field typed and not yet saved goes first, as leaving its row would save it.
    if (m_campos->Pendente())
        m_campos->Salva();
    // Set before Abre, so that the query reads the rows of the model now open. The code is -1
    // while the model is new.
    m_campos->DefineParametro(QStringLiteral("MODELO"), iCodModEtq);
    m_campos->Abre();
}

// Replaces the model in the editor. A negative code, or one that is not found, opens a blank new
// model with code -1, which is in editing from the start.
void TCadModEtqArgox::Abre(int iCod)
{
    std::optional<Argox::TModelo> m;
    if (iCod >= 0)
        m = m_tabelas.Modelo(iCod);
    iCodModEtq = m ? m->iCod : -1;
    Modelo = m.value_or(Argox::TModelo{});
    m_editando = Novo();
    m_modificado = false;
    abreCampos();
    // Both signals come after the model, the flags and the fields are set, so a listener that
    // reads the editor sees the finished state.
    emit ModeloMudou();
    emit EstadoMudou();
}

// Has to be called when the model's data change, as PodeFechar asks about saving only if
// m_modificado is set. The signal goes out just on the step into editing; a new model is already
// there, so for it only the flag changes.
void TCadModEtqArgox::Edita()
{
    m_modificado = true;
    if (!m_editando) {
        m_editando = true;
        emit EstadoMudou();
    }
}

// Always returns false, so a check in Salva can tell the user, note the field at fault and leave
// in one statement. An empty field name means that the refusal belongs to no single field.
bool TCadModEtqArgox::recusa(const QString& sTexto, const QString& sCampo)
{
    m_campoRecusado = sCampo;
    m_p.Mensagens().Aviso(sTexto, kAviso);
    return false;
}

// Saves the pending field row first, then checks the model, writes it and loads it again. A false
// result leaves the typed values in Modelo for the user to correct.
bool TCadModEtqArgox::Salva()
{
    // Cleared first, so that a field refused by an earlier attempt is not taken for one refused
    // now.
    m_campoRecusado.clear();
    if (m_campos->Pendente() && !m_campos->Salva())
        return false;
    // The name is brought to its stored form before the checks, so the length and the search for
    // repeats apply to what will be written: " padrao " becomes "PADRAO". The signal lets the
    // screen show the changed name even when a check below refuses.
    Modelo.sNome = Texto::LimpaString(Modelo.sNome).trimmed().toUpper();
    emit ModeloMudou();
    const Argox::TModelo& m = Modelo;
    if (m.sNome.isEmpty())
        return recusa(s("A DESCRIÇÃO do modelo deve ser informada. Ex: PADRAO, MODELO 1 etc."), QStringLiteral("CM_NOME_MOD"));
    // The margin and the two gaps may be 0, while the width, the height and the labels per line
    // must be at least 1.
    if (m.iMargem < 0)
        return recusa(s("A MARGEM não pode ser menor que zero."), QStringLiteral("CM_MARGEM"));
    if (m.iLargura <= 0)
        return recusa(s("A LARGURA deve ser maior que zero."), QStringLiteral("CM_LARGURA"));
    if (m.iAltura <= 0)
        return recusa(s("A ALTURA deve ser maior que zero."), QStringLiteral("CM_ALTURA"));
    if (m.iDistanciaEntre < 0)
        return recusa(s("O ESPAÇO ENTRE ETIQUETAS não pode ser menor que zero."), QStringLiteral("CM_DISTANCIA_ENTRE"));
    if (m.iDistVertical < 0)
        return recusa(s("O ESPAÇO VERTICAL entre as etiquetas não pode ser menor que zero."),
                      QStringLiteral("CM_DIST_VERTICAL"));
    if (m.iQtdLinha <= 0)
        return recusa(s("A quantidade de ETIQUETAS POR LINHA dever ser maior que zero."), QStringLiteral("CM_QTD_LINHA"));
    if (m.sNome.size() > 50)
        return recusa(s("A DESCRIÇÃO do modelo pode ter no máximo 50 caracteres."), QStringLiteral("CM_NOME_MOD"));
    // The model's own row is left out, so it can be saved again under its own name. A new model
    // has code -1, which leaves out no stored row.
    if (Sql::Primeiro(m_p.DBAUTO(),
                      QStringLiteral("SELECT COUNT(*) FROM TAB_MOD_ETQ_ARGOX WHERE CM_NOME_MOD = ? AND "
                                     "CM_COD_MOD_ETQ_ARGOX <> ?"),
                      {m.sNome, iCodModEtq})
            .toInt()
        > 0)
        return recusa(msgNomeRepetidoArgox(), QStringLiteral("CM_NOME_MOD"));

    // The names carry no colon here; the update below adds it when binding. Insert and update
    // share these values, so a new column has to be added to this map and to both statements.
    const QVariantMap valores{{QStringLiteral("NOME"), m.sNome},          {QStringLiteral("QTD"), m.iQtdLinha},
                              {QStringLiteral("LARG"), m.iLargura},       {QStringLiteral("DIST"), m.iDistanciaEntre},
                              {QStringLiteral("MARG"), m.iMargem},        {QStringLiteral("ALT"), m.iAltura},
                              {QStringLiteral("DISTV"), m.iDistVertical}, {QStringLiteral("LPIX"), m.iLarguraPixel},
                              {QStringLiteral("APIX"), m.iAlturaPixel}};
    if (Novo()) {
        QString sErro;
        QSqlError erro;
        const int iCod = RegrasUnicas::InsereIncrementa(
            m_p, QStringLiteral("TAB_MOD_ETQ_ARGOX"), QStringLiteral("CM_COD_MOD_ETQ_ARGOX"),
            QStringLiteral("INSERT INTO TAB_MOD_ETQ_ARGOX (CM_COD_MOD_ETQ_ARGOX, CM_NOME_MOD, CM_QTD_LINHA, CM_LARGURA, "
                           "CM_DISTANCIA_ENTRE, CM_MARGEM, CM_ALTURA, CM_DIST_VERTICAL, CM_LARGURA_PIXEL, "
                           "CM_ALTURA_PIXEL) VALUES (:CHAVE, :NOME, :QTD, :LARG, :DIST, :MARG, :ALT, :DISTV, :LPIX, :APIX)"),
            valores, &sErro, &erro);
        // Another station can store the same name between the count above and this insert. The
        // index then refuses the row, and that is told as a repeated name. Other database errors
        // are thrown, and a failure without a text becomes a plain notice.
        if (iCod <= 0) {
            if (RegrasUnicas::IndiceRecusado(erro) == kIndiceNomeArgox)
                return recusa(msgNomeRepetidoArgox(), QStringLiteral("CM_NOME_MOD"));
            if (!sErro.isEmpty())
                throw TErroBanco(sErro);
            return recusa(s("Não foi possível criar o modelo. Tente novamente."), QString());
        }
        // Kept at once, so that the reload below opens the row just inserted.
        iCodModEtq = iCod;
    } else {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("UPDATE TAB_MOD_ETQ_ARGOX SET CM_NOME_MOD = :NOME, CM_QTD_LINHA = :QTD, CM_LARGURA = :LARG, "
                                 "CM_DISTANCIA_ENTRE = :DIST, CM_MARGEM = :MARG, CM_ALTURA = :ALT, CM_DIST_VERTICAL = :DISTV, "
                                 "CM_LARGURA_PIXEL = :LPIX, CM_ALTURA_PIXEL = :APIX WHERE CM_COD_MOD_ETQ_ARGOX = :COD"));
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        q.bindValue(QStringLiteral(":COD"), iCodModEtq);
        if (!q.exec()) {
            // The same race as in the insert: the name was free when counted but taken when
            // written.
            if (RegrasUnicas::IndiceRecusado(q.lastError()) == kIndiceNomeArgox)
                return recusa(msgNomeRepetidoArgox(), QStringLiteral("CM_NOME_MOD"));
            throw TErroBanco(q.lastError());
        }
    }
    const int iCod = iCodModEtq;
    // Reads back what was stored, which also clears the editing and modified flags, reopens the
    // fields and tells the listeners.
    Abre(iCod);
    return true;
}

// False for a new model, as there is no stored one to return to; the typed values stay in Modelo
// and only the flags are cleared. A stored model is loaded again, which discards its changes, and
// the result is true.
bool TCadModEtqArgox::Cancela()
{
    if (Novo()) {
        m_editando = false;
        m_modificado = false;
        emit EstadoMudou();
        return false;
    }
    Abre(iCodModEtq);
    return true;
}

bool TCadModEtqArgox::PodeAdicionar()
{
    // Both tests are needed: Cancela takes a new model out of editing, yet it still has no code
    // that a field could carry.
    if (Novo() || m_editando) {
        m_p.Mensagens().Aviso(s("SALVE ou CANCELE as alterações nos DADOS DO MODELO antes de adicionar um campo."), kAviso);
        return false;
    }
    return true;
}

// Adds one field row to the open model and saves it at once. The values given win over the
// defaults. It does not ask PodeAdicionar itself, so the caller must see to it that the model is
// stored.
bool TCadModEtqArgox::insereCampo(const QVariantMap& valores)
{
    TCadastro& c = *m_campos;
    if (!c.Novo())
        return false;
    // The description, the field code and the two positions have no default here, so every caller
    // passes them.
    const QVariantMap padroes{{QStringLiteral("CM_COD_MOD_ETQ_ARGOX"), iCodModEtq},
                              {QStringLiteral("CM_QTD_LETRAS"), 30},
                              {QStringLiteral("CM_POS_INI"), 1},
                              {QStringLiteral("CM_FONTE"), 1},
                              {QStringLiteral("CM_ESCALA_HORIZONTAL"), 0},
                              {QStringLiteral("CM_ESCALA_VERTICAL"), 0},
                              {QStringLiteral("CM_ORIENTACAO"), 0},
                              {QStringLiteral("CM_COD_TIPO_BARRAS_ARGOX"), -1},
                              {QStringLiteral("CM_ALTURA_BARRAS"), 60},
                              {QStringLiteral("CM_ESTILO_BARRAS"), Argox::kSemTexto}};
    // Writes each column that has a default, with the caller's value where there is one: the
    // imported bar code's 100 letters replace the 30.
    for (auto it = padroes.cbegin(); it != padroes.cend(); ++it)
        c.DefineValor(it.key(), valores.value(it.key(), it.value()));
    // Brings in the columns without a default, such as the description; the others are set again
    // to the same value.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        c.DefineValor(it.key(), it.value());
    if (c.Salva())
        return true;
    // A row that could not be saved is dropped, or it would stay pending and be tried again at the
    // next save.
    c.Cancela();
    return false;
}

bool TCadModEtqArgox::AdicionaCampoProduto(int iCodCampoArgox)
{
    if (!PodeAdicionar())
        return false;
    const auto it = std::find_if(m_camposProduto.cbegin(), m_camposProduto.cend(),
                                 [iCodCampoArgox](const TCampoProdutoArgox& c) { return c.iCod == iCodCampoArgox; });
    // A code that is not in the list read at construction adds nothing and gives no notice.
    if (it == m_camposProduto.cend())
        return false;
    return insereCampo({{QStringLiteral("CM_COD_CAMPO_ARGOX"), it->iCod},
                        {QStringLiteral("CM_DESCRICAO"), it->sDescricao},
                        {QStringLiteral("CM_POS_HORIZONTAL"), 1},
                        {QStringLiteral("CM_POS_VERTICAL"), 1}});
}

bool TCadModEtqArgox::AdicionaTextoFixo(const QString& sTexto)
{
    if (!PodeAdicionar())
        return false;
    if (sTexto.trimmed().isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum texto informado."), kAviso);
        return false;
    }
    // The code -1 stands where a product field has its own code, as the text comes from the
    // description. The text is stored as typed; the trimming above serves only to find a blank
    // one.
    return insereCampo({{QStringLiteral("CM_COD_CAMPO_ARGOX"), -1},
                        {QStringLiteral("CM_DESCRICAO"), sTexto},
                        {QStringLiteral("CM_POS_HORIZONTAL"), 30},
                        {QStringLiteral("CM_POS_VERTICAL"), 30}});
}

bool TCadModEtqArgox::ExcluiCampo()
{
    IMensagens& msg = m_p.Mensagens();
    TCadastro& c = *m_campos;
    if (c.Estado() == TEstadoCadastro::Inserindo)
        c.Cancela();
    if (c.Chave() <= 0) {
        msg.Aviso(s("Nenhum CAMPO selecionado para ser excluído."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja remover o CAMPO selecionado?"), kPergunta))
        return false;
    // Comes after the question, so a no keeps the changes typed in the row and a yes discards them
    // before the row goes.
    c.Cancela();
    if (!c.Exclui())
        return false;
    abreCampos();
    msg.Aviso(s("O CAMPO foi excluído com sucesso."), kAviso);
    return true;
}

// Turns an old settings file into a stored model: printer settings first, then the model, then one
// field for each section marked to print. A missing file, a no, or a model that Salva refuses ends
// it with false.
bool TCadModEtqArgox::ImportaIni(const QString& sArquivo)
{
    IMensagens& msg = m_p.Mensagens();
    const QString sCaminho = sArquivo.isEmpty() ? Instalacao::Arquivo(QStringLiteral("ARGOX.INI")) : sArquivo;
    TArgoxIni ini;
    if (!QFileInfo(sCaminho).isFile() || !ini.Carrega(sCaminho)) {
        msg.Aviso(s("Não existe um padrão anterior."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja configurar o padrão de etiqueta da versão anterior?"), kPergunta))
        return false;

    // Starts from the current settings and changes just the path, if the file names a printer, and
    // the language; the rest is written back as it was. This happens before the model is saved, so
    // the settings stay even if the model is refused.
    TCfgArgox cfg = m_tabelas.Configuracao();
    const QString sImpressora = ini.Valor(QStringLiteral("CONFIG"), QStringLiteral("nomeimpressora"));
    if (!sImpressora.trimmed().isEmpty())
        cfg.sCaminho = sImpressora;
    cfg.sLinguagem = TEtiquetasArgox::kPPLA;
    m_tabelas.GravaConfiguracao(cfg);

    // The name is fixed, so if another model is already called ARGOX, Salva refuses and no field
    // is imported. The label's width, height and gaps are not read from the file: they stay as the
    // editor holds them and must pass Salva's checks.
    Modelo.sNome = QStringLiteral("ARGOX");
    Modelo.iQtdLinha = ini.Inteiro(QStringLiteral("CONFIG"), QStringLiteral("etiquetalinha"), Modelo.iQtdLinha);
    Modelo.iLarguraPixel = 1;
    Modelo.iAlturaPixel = 1;
    Edita();
    emit ModeloMudou();
    // Must succeed before any field is added, because insereCampo writes the code that this save
    // gives to a new model.
    if (!Salva())
        return false;

    const QString sBarra = QStringLiteral("CODBARRA");
    if (ini.Sim(sBarra, QStringLiteral("imprimir"))) {
        const QString sLetra = ini.Valor(sBarra, QStringLiteral("tipobarra")).toUpper();
        // The choice for a letter missing from the table; a match below replaces both the kind and
        // the style.
        int iTipo = 1;
        QString sEstilo = Argox::kSemTexto;
        for (const TLetraBarrasArgox& l : kLetrasBarrasArgox) {
            if (sLetra != QString(l.letra))
                continue;
            iTipo = l.iTipo;
            sEstilo = Argox::kComTexto;
            if (l.sAntigo)
                msg.Aviso(s("O tipo do código de barras: %1, não é mais suportado e foi alterado para \"%2\".")
                              .arg(s(l.sAntigo), s(l.sNovo)),
                          kAviso);
        }
        insereCampo({{QStringLiteral("CM_COD_CAMPO_ARGOX"), 5},
                     {QStringLiteral("CM_DESCRICAO"), s("Cód. Barras")},
                     {QStringLiteral("CM_QTD_LETRAS"), 100},
                     {QStringLiteral("CM_POS_HORIZONTAL"), ini.Inteiro(sBarra, QStringLiteral("poshorizontal"), 1)},
                     {QStringLiteral("CM_POS_VERTICAL"), ini.Inteiro(sBarra, QStringLiteral("posvertical"), 1)},
                     {QStringLiteral("CM_ORIENTACAO"), orientacaoIniArgox(ini, sBarra)},
                     {QStringLiteral("CM_COD_TIPO_BARRAS_ARGOX"), iTipo},
                     {QStringLiteral("CM_ALTURA_BARRAS"), ini.Inteiro(sBarra, QStringLiteral("alturabarra"), 20)},
                     {QStringLiteral("CM_ESTILO_BARRAS"), sEstilo}});
    }

    struct TSecaoArgox {
        const char* sSecao;
        int iCampo;
        const char* sDescricao;
    };
    // [VALOR] is not imported: a label field has no price.
    const TSecaoArgox secoes[] = {{"CODLOJA", 2, "Cód. Loja"},
                                  {"CODFABRI", 3, "Cód. Fabricante"},
                                  {"LOCALIZACAO", 6, "Localização"},
                                  {"APLICACAO", 7, "Aplicação"},
                                  {"DESCRICAO", 1, "Descrição"}};
    for (const TSecaoArgox& sec : secoes) {
        const QString sSecao = QString::fromLatin1(sec.sSecao);
        if (!ini.Sim(sSecao, QStringLiteral("imprimir")))
            continue;
        // The font, the bar kind, the bar height and the bar style are not passed, so they take
        // insereCampo's defaults, with -1 as the bar kind.
        insereCampo({{QStringLiteral("CM_COD_CAMPO_ARGOX"), sec.iCampo},
                     {QStringLiteral("CM_DESCRICAO"), s(sec.sDescricao)},
                     {QStringLiteral("CM_QTD_LETRAS"), ini.Inteiro(sSecao, QStringLiteral("caracteres"), 30)},
                     {QStringLiteral("CM_ESCALA_HORIZONTAL"),
                      ini.Inteiro(sSecao, QStringLiteral("tamanhohorizontalfonte"), 0)},
                     {QStringLiteral("CM_ESCALA_VERTICAL"), ini.Inteiro(sSecao, QStringLiteral("tamanhoverticalfonte"), 0)},
                     {QStringLiteral("CM_POS_HORIZONTAL"), ini.Inteiro(sSecao, QStringLiteral("poshorizontal"), 1)},
                     {QStringLiteral("CM_POS_VERTICAL"), ini.Inteiro(sSecao, QStringLiteral("posvertical"), 1)},
                     {QStringLiteral("CM_ORIENTACAO"), orientacaoIniArgox(ini, sSecao)}});
    }
    // Reads the field list again from the table, so that it shows the rows just added.
    abreCampos();
    QString sFim = s("O modelo foi importado com sucesso.");
    // The older label printed it; the model has nowhere to put it, and the user is told so.
    if (ini.Sim(QStringLiteral("VALOR"), QStringLiteral("imprimir")))
        sFim += s("\rO VALOR, que o padrão anterior imprimia, não foi importado: os modelos de etiqueta Argox não têm "
                  "campo de valor.");
    msg.Aviso(sFim, kAviso);
    return true;
}

// A field row that cannot be saved keeps the editor open. The model is asked about only if it is
// in editing and was changed, so an untouched new one closes without a question. A no closes and
// gives up the changes; a yes closes only if Salva accepts them.
bool TCadModEtqArgox::PodeFechar()
{
    TCadastro& c = *m_campos;
    if (c.Pendente() && !c.Salva())
        return false;
    if (m_editando && m_modificado) {
        if (!m_p.Mensagens().Pergunta(s("Deseja salvar as alterações nos DADOS DO MODELO?"), kPergunta))
            return true;
        return Salva();
    }
    return true;
}
