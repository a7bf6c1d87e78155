#!/usr/bin/env python3
"""Gera as listas de dados iniciais do QMB escritas à mão para o programa:

    zonas.dat    (tabela zonapais)
    lugares.dat  (tabela lugar)
    sitio.dat    (tabela sitio)
    prof.dat     (tabela profissao)
    dados.dat    (tabela infocomplementar)

O conteúdo está neste ficheiro. Formato de saída: Windows-1252, CRLF,
cabeçalho na linha 1, valores separados por ";", sem linhas em branco.

Uso: python3 data/tools/gerar_listas.py [--saida PASTA]
"""

import argparse
import sys
from pathlib import Path

PASTA_SAIDA = Path(__file__).resolve().parents[1]

# ---------------------------------------------------------------------------
# Informação complementar: (categoria, código, descrição)
# ---------------------------------------------------------------------------
DADOS = {
    # Filiação
    "Filia": [
        ("1", "Legítimo"),
        ("2", "Ilegítimo"),
        ("3", "Exposto"),
        ("4", "Natural"),
        ("5", "Perfilhado"),
        ("6", "Legitimado por casamento dos pais"),
        ("7", "De pai incógnito"),
        ("8", "De pais incógnitos"),
    ],
    # Tipo de indivíduo (conforme as datas conhecidas)
    "TipIn": [
        ("T", "Temporário (ainda por classificar)"),
        ("0", "Sem data de nascimento nem de óbito"),
        ("1", "Com data de nascimento e sem data de óbito"),
        ("2", "Com data de óbito e sem data de nascimento"),
        ("4", "Com datas de nascimento e de óbito"),
    ],
    # Estado civil
    "EstCi": [
        ("1", "Solteiro"),
        ("2", "Casado"),
        ("3", "Viúvo"),
        ("4", "Divorciado"),
        ("5", "Separado"),
        ("6", "Religioso professo"),
        ("7", "Desconhecido"),
    ],
    # Sacramentos recebidos à hora da morte
    "Sacra": [
        ("1", "Todos os sacramentos"),
        ("2", "Confissão"),
        ("3", "Confissão e Sagrado Viático"),
        ("4", "Confissão e Extrema-Unção"),
        ("5", "Só a Extrema-Unção"),
        ("6", "Sacramento da Penitência sob condição"),
        ("7", "Nenhum, por morte repentina"),
        ("8", "Nenhum, por ser menor (párvulo)"),
        ("9", "Nenhum, por ter recusado"),
        ("10", "Nenhum sacramento"),
    ],
    # Classificação da paróquia
    "ClaPa": [
        ("1", "Abadia"),
        ("2", "Reitoria"),
        ("3", "Vigairaria"),
        ("4", "Priorado"),
        ("5", "Curato"),
        ("6", "Sé catedral"),
        ("7", "Colegiada"),
        ("8", "Comenda"),
    ],
    # Situação da família (a última descrição começada por "L" é a proposta
    # para as famílias novas)
    "SitFa": [
        ("1", "Legítima"),
        ("2", "Ilegítima"),
        ("3", "Mãe solteira"),
        ("4", "Concubinato"),
        ("5", "Pais incógnitos"),
        ("6", "Desconhecida"),
    ],
    # Tipo de família (o 7 é o das famílias novas)
    "TipFa": [
        ("1", "Casamento e fim da união conhecidos, idade da mulher conhecida"),
        ("2", "Casamento e fim da união conhecidos, idade da mulher desconhecida"),
        ("3", "Casamento conhecido, fim da união desconhecido"),
        ("4", "Casamento desconhecido, fim da união conhecido"),
        ("5", "Casamento e fim da união desconhecidos"),
        ("6", "Só filhos, sem casamento registado"),
        ("7", "Por classificar"),
        ("8", "Casamento celebrado fora da paróquia"),
        ("9", "Família excluída da análise"),
    ],
    # Função do padre
    "FunPa": [
        ("1", "Pároco"),
        ("2", "Coadjutor"),
        ("3", "Encomendado"),
        ("4", "Capelão"),
        ("5", "Abade"),
        ("6", "Reitor"),
        ("7", "Vigário"),
        ("8", "Cura"),
        ("9", "Prior"),
        ("10", "Ecónomo"),
        ("11", "Arcipreste"),
        ("12", "Sacerdote com licença do pároco"),
    ],
    # Parentesco
    "Paren": [
        ("1", "Pai"),
        ("2", "Mãe"),
        ("3", "Filho"),
        ("4", "Filha"),
        ("5", "Irmão"),
        ("6", "Irmã"),
        ("7", "Avô"),
        ("8", "Avó"),
        ("9", "Neto"),
        ("10", "Neta"),
        ("11", "Tio"),
        ("12", "Tia"),
        ("13", "Sobrinho"),
        ("14", "Sobrinha"),
        ("15", "Primo"),
        ("16", "Prima"),
        ("17", "Marido"),
        ("18", "Mulher"),
        ("19", "Sogro"),
        ("20", "Sogra"),
        ("21", "Genro"),
        ("22", "Nora"),
        ("23", "Cunhado"),
        ("24", "Cunhada"),
        ("25", "Padrasto"),
        ("26", "Madrasta"),
        ("27", "Enteado"),
        ("28", "Enteada"),
        ("29", "Bisavô"),
        ("30", "Bisavó"),
        ("31", "Padrinho"),
        ("32", "Madrinha"),
        ("33", "Afilhado"),
        ("34", "Afilhada"),
        ("35", "Amo"),
        ("36", "Ama"),
        ("37", "Criado"),
        ("38", "Criada"),
        ("39", "Tutor"),
        ("40", "Vizinho"),
    ],
    # Tipo de zona de um país
    "TipZo": [
        ("1", "Estado"),
        ("2", "Província"),
        ("3", "Região"),
        ("4", "Departamento"),
        ("5", "Condado"),
        ("6", "Distrito"),
        ("7", "Cantão"),
        ("8", "Comunidade autónoma"),
        ("9", "Território"),
    ],
    # Tipo de missa
    "TipMi": [
        ("1", "Missa de corpo presente"),
        ("2", "Missa rezada"),
        ("3", "Missa cantada"),
        ("4", "Missa do sétimo dia"),
        ("5", "Missa do mês"),
        ("6", "Missa do ano (aniversário)"),
        ("7", "Trintário"),
        ("8", "Missa por alma"),
        ("9", "Missa de capela (perpétua)"),
    ],
    # Tipo de ofício
    "TipOf": [
        ("1", "Ofício de corpo presente"),
        ("2", "Ofício de nove lições"),
        ("3", "Ofício de três lições"),
        ("4", "Ofício do sétimo dia"),
        ("5", "Ofício do mês"),
        ("6", "Ofício do ano"),
        ("7", "Ofício cantado"),
        ("8", "Ofício rezado"),
        ("9", "Responso"),
    ],
    # Tipo de esmola
    "TipEs": [
        ("1", "Esmola aos pobres"),
        ("2", "Esmola à fábrica da igreja"),
        ("3", "Esmola às confrarias"),
        ("4", "Esmola à Misericórdia"),
        ("5", "Esmola para missas"),
        ("6", "Esmola às Almas"),
        ("7", "Esmola em pão"),
        ("8", "Esmola em dinheiro"),
        ("9", "Esmola aos presos"),
        ("10", "Esmola para os Lugares Santos"),
    ],
}

# ---------------------------------------------------------------------------
# Zonas de países além de Portugal: (codzona, nome, codpais, tipo TipZo)
# O código é o do país seguido do número da zona, sem zeros à esquerda.
# ---------------------------------------------------------------------------
ZONAS = [
    ("BR1", "Rio de Janeiro", "BR", "1"),
    ("BR2", "São Paulo", "BR", "1"),
    ("BR3", "Minas Gerais", "BR", "1"),
    ("BR4", "Bahia", "BR", "1"),
    ("BR5", "Pernambuco", "BR", "1"),
    ("BR6", "Pará", "BR", "1"),
    ("BR7", "Maranhão", "BR", "1"),
    ("BR8", "Rio Grande do Sul", "BR", "1"),
    ("ES1", "Corunha", "ES", "2"),
    ("ES2", "Lugo", "ES", "2"),
    ("ES3", "Ourense", "ES", "2"),
    ("ES4", "Pontevedra", "ES", "2"),
]

# ---------------------------------------------------------------------------
# Lugares: (codparoquia, [nomes]); codlugar = código da paróquia + 2 dígitos
# ---------------------------------------------------------------------------
LUGARES = [
    ("160302", ["Vila", "Ameijoeira", "Ribeiro de Baixo", "Ribeiro de Cima",
                "Curral do Gonçalo", "Portos"]),           # Castro Laboreiro
    ("170601", ["Cabril", "Fafião", "Pincães", "Sirvozelo", "Xertelo"]),  # Cabril
    ("060111", ["Piódão", "Chãs d'Égua", "Foz d'Égua", "Malhada Chã",
                "Tojo"]),                                   # Piódão
    ("040215", ["França", "Montesinho", "Portelo"]),        # França
    ("040238", ["Rio de Onor", "Guadramil"]),               # Rio de Onor
]

# ---------------------------------------------------------------------------
# Sítios: (codlugar, [nomes]); codsitio = código do lugar + 2 dígitos
# ---------------------------------------------------------------------------
SITIOS = [
    ("16030201", ["Castelo", "Adro da Igreja"]),
    ("06011101", ["Cimo do Povo", "Fundo do Povo"]),
    ("04023801", ["Bairro de Cima", "Bairro de Baixo", "Ponte"]),
]

# ---------------------------------------------------------------------------
# Profissões (forma masculina); o código é o número de ordem
# ---------------------------------------------------------------------------
PROFISSOES = [
    "lavrador", "jornaleiro", "cavador", "caseiro", "agricultor", "proprietário",
    "feitor", "pastor", "boieiro", "hortelão", "criado", "criado de servir",
    "moço de lavoura", "sapateiro", "alfaiate", "carpinteiro", "marceneiro",
    "pedreiro", "canteiro", "trolha", "ferreiro", "serralheiro", "ferrador",
    "latoeiro", "caldeireiro", "ourives", "moleiro", "padeiro", "tecelão",
    "cardador", "tintureiro", "curtidor", "correeiro", "seleiro", "oleiro",
    "telheiro", "tanoeiro", "serrador", "lenhador", "carvoeiro", "cesteiro",
    "tamanqueiro", "chapeleiro", "cordoeiro", "calafate", "carpinteiro naval",
    "marinheiro", "pescador", "barqueiro", "arrais", "almocreve", "carreiro",
    "cocheiro", "estalajadeiro", "taberneiro", "vendeiro", "merceeiro",
    "negociante", "comerciante", "mercador", "caixeiro", "tendeiro",
    "talhante", "marchante", "estanqueiro", "boticário", "cirurgião", "médico",
    "sangrador", "barbeiro", "parteiro", "padre", "sacristão", "eremita",
    "religioso", "professor", "mestre-escola", "estudante", "escrivão",
    "tabelião", "advogado", "juiz", "meirinho", "oficial de justiça",
    "regedor", "cabo de polícia", "guarda-fiscal", "guarda-rios",
    "soldado", "militar", "oficial do exército", "empregado público",
    "recebedor", "amanuense", "capitalista", "fidalgo", "morgado",
    "músico", "pintor", "ferroviário", "operário", "mineiro", "salineiro",
    "pobre", "mendigo", "emigrante", "doméstico",
]


def escrever_dat(pasta, nome, cabecalho, linhas, chave=lambda l: l[0]):
    vistos = set()
    for l in linhas:
        if len(l) != len(cabecalho):
            sys.exit(f"{nome}: linha com número de campos errado: {l}")
        for v in l:
            if ";" in v or "*" in v or "\r" in v or "\n" in v or v != v.strip():
                sys.exit(f"{nome}: valor inválido: {v!r}")
        k = chave(l)
        if k in vistos:
            sys.exit(f"{nome}: código repetido: {k}")
        vistos.add(k)
    texto = "".join(";".join(l) + "\r\n" for l in [cabecalho] + linhas)
    (pasta / nome).write_bytes(texto.encode("cp1252"))
    print(f"{nome}: {len(linhas)} linhas")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--saida", default=str(PASTA_SAIDA),
                    help="pasta onde escrever os .dat (omissão: %(default)s)")
    args = ap.parse_args()
    saida = Path(args.saida)
    saida.mkdir(parents=True, exist_ok=True)

    linhas = [[cat, cod, desc] for cat, itens in DADOS.items() for cod, desc in itens]
    assert all(len(cat) == 5 for cat in DADOS)
    escrever_dat(saida, "dados.dat", ["categoria", "codigo", "descricao"], linhas,
                 chave=lambda l: (l[0], l[1]))

    tipos_zona = {c for c, _ in DADOS["TipZo"]}
    linhas = []
    for cod, nome, pais, tipo in ZONAS:
        assert tipo in tipos_zona and cod.startswith(pais)
        linhas.append([cod, nome, pais, tipo, "", "0"])
    escrever_dat(saida, "zonas.dat",
                 ["codzona", "nomezona", "codpais", "tipo", "obs", "prioridade"],
                 linhas)

    linhas = []
    for paroquia, nomes in LUGARES:
        for i, nome in enumerate(nomes, start=1):
            linhas.append([f"{paroquia}{i:02d}", nome, paroquia, "", "0"])
    escrever_dat(saida, "lugares.dat",
                 ["codlugar", "nomelugar", "codparoquia", "obs", "prioridade"],
                 linhas)

    linhas = []
    for lugar, nomes in SITIOS:
        for i, nome in enumerate(nomes, start=1):
            linhas.append([f"{lugar}{i:02d}", nome, lugar, "", "0"])
    escrever_dat(saida, "sitio.dat",
                 ["codsitio", "nomesitio", "codlugar", "obs", "prioridade"],
                 linhas)

    linhas = [[str(i), p, ""] for i, p in enumerate(PROFISSOES, start=1)]
    if len(set(PROFISSOES)) != len(PROFISSOES):
        sys.exit("prof.dat: profissão repetida")
    escrever_dat(saida, "prof.dat", ["codprof", "profissao", "obs"], linhas)


if __name__ == "__main__":
    main()
